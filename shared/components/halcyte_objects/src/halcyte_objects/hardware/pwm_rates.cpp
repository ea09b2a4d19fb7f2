/*
 * Maps PWM rate indexes to rates and back through a table of three bands, and holds fixed code and
 * limit tables for the cards. The nominal rate comes from the band's base and step; the maximum
 * and minimum are built on it, and rateToIndex inverts the same table. A change to the bands
 * therefore changes both directions at once.
 */
#include "pwm_rates.h"

#include "card_type.h"
#include "scan_timing.h"

namespace PWM {
namespace {

// The bands join without a gap: 26 steps of 0x4000 from 0x178000 reach 0x1E0000, and 40 steps of
// 0x8000 from there reach 0x320000. Changing one base, step or first index alone would break that.
struct Band {
    unsigned int firstIndex;
    quint32 base; // nominal rate of the first index
    quint32 step;
};

// In ascending order of index and rate.
Band const bands[] = {
    {0, 0x178000, 0x4000},
    {26, 0x1E0000, 0x8000},
    {66, 0x320000, 0x10000},
};

Band const& bandOfIndex(unsigned int index)
{
    // The highest band is tested first, because an index of 70 would also pass the test for the
    // second band.
    if (index >= bands[2].firstIndex)
        return bands[2];
    if (index >= bands[1].firstIndex)
        return bands[1];
    return bands[0];
}

// Index 0 has no lower neighbour; its range starts this far below its nominal rate.
constexpr quint32 firstIndexMargin = 14336;

} // namespace

quint32 indexToNominalRate(unsigned int index)
{
    Band const& band = bandOfIndex(index);
    // Index 30 is four steps into the second band: 0x1E0000 + 4 × 0x8000 = 0x200000.
    return band.base + band.step * (index - band.firstIndex);
}

quint32 indexToMaxRate(unsigned int index)
{
    return indexToNominalRate(index) + bandOfIndex(index).step / 8;
}

quint32 indexToMinRate(unsigned int index)
{
    if (index == 0)
        return indexToNominalRate(0) - firstIndexMargin;
    // Taking the lower neighbour's maximum makes the ranges meet even where the step changes:
    // index 26 starts at index 25's maximum, 1951744, which uses the smaller step.
    return indexToMaxRate(index - 1);
}

unsigned int rateToIndex(unsigned int rate)
{
    // Without this test the unsigned subtraction below would wrap for a rate under the first base.
    if (rate < bands[0].base)
        return 0;
    Band const* band = &bands[0];
    // Keeps the last band whose base the rate reaches, which is the right one only while the table
    // ascends.
    for (Band const& b : bands) {
        if (rate >= b.base)
            band = &b;
    }
    quint32 const offset = rate - band->base;
    unsigned int const index = band->firstIndex + offset / band->step;
    // The strict comparison keeps the maximum itself in its index: 1542144 is 2048 above the first
    // base, exactly an eighth of a step, and gives 0, while 1542145 gives 1.
    return offset % band->step > band->step / 8 ? index + 1 : index;
}

quint8 z7PllLfResistanceToBits(unsigned short resistance)
{
    switch (resistance) {
    case 500: return 10;
    case 1000: return 9;
    case 2000: return 8;
    case 4000: return 7;
    case 6000: return 6;
    case 8000: return 5;
    case 10000: return 4;
    case 12000: return 3;
    case 14000: return 2;
    case 16000: return 1;
    case 18000: return 0;
    // Matching is exact, without rounding to a neighbour: 3000 gives 11, one past the highest code
    // in use.
    default: return 11;
    }
}

quint8 z7PllCpCurrentToBits(unsigned short current)
{
    switch (current) {
    case 5: return 0;
    case 10: return 1;
    case 20: return 2;
    case 30: return 3;
    case 40: return 4;
    default: return 5;
    }
}

quint32 getMaxNumChainsInTimeshare(CardType card)
{
    switch (card) {
    case CardType::Z7: return 36;
    case CardType::Z7Plus: return 72;
    case CardType::VQ: return 144;
    default: return 0;
    }
}

quint32 getMaxNumChainsInTimeshareBits(CardType card)
{
    // The Z7 takes the bits of the Z7+'s 72 chains, not the 6 that its own 36 need.
    switch (card) {
    case CardType::Z7:
    case CardType::Z7Plus: return 7;
    case CardType::VQ: return 8;
    default: return 0;
    }
}

quint32 getMaxChainCount(CardType card, ClockingMode mode)
{
    // A doubled clocking mode on the Z7Plus gives 72 × 2 = 144. An unlisted card gives 0 whatever
    // the mode, and an unlisted mode counts as a factor of 1.
    return getMaxNumChainsInTimeshare(card) * clockingModeRateFactor(mode);
}

} // namespace PWM
