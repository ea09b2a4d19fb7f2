#pragma once

#include <QtGlobal>

enum class CardType : int;
enum class ClockingMode : int;

// The PWM rate index of a receiver card's driver chips, the codes of the Z7
// card's PLL and the limits on driver chains per card. Stateless; all
// arithmetic is unsigned 32-bit.
namespace PWM {

// Rates fall into three bands of indexes (0-25, 26-65, 66 on), each with a
// base rate and a step. Index i covers the rates r with
// indexToMinRate(i) < r <= indexToMaxRate(i); the maximum lies one eighth
// of a step above the nominal rate.
quint32 indexToNominalRate(unsigned int index);
quint32 indexToMinRate(unsigned int index);
quint32 indexToMaxRate(unsigned int index);
// The index that covers the rate; rates below the first band give 0. There
// is no upper limit on the index.
unsigned int rateToIndex(unsigned int rate);

// The code of a PLL loop-filter resistance from the card's table; 11 for
// any other value.
quint8 z7PllLfResistanceToBits(unsigned short resistance);
// The code of a PLL charge-pump current from the card's table; 5 for any
// other value.
quint8 z7PllCpCurrentToBits(unsigned short current);

// Driver chains in one timeshare: 36, 72 and 144 for Z7, Z7+ and VQ, else 0.
quint32 getMaxNumChainsInTimeshare(CardType card);
// The bits that carry a chain number: 7, 7 and 8, else 0.
quint32 getMaxNumChainsInTimeshareBits(CardType card);
// The timeshare chains times the clocking mode's rate factor.
quint32 getMaxChainCount(CardType card, ClockingMode mode);

} // namespace PWM
