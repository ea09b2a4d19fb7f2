#pragma once

#include <set>

class QString;
enum class Colour : int;
enum class LedType : int;

// The order of the colours along a chain of LED driver chips, and the
// shared sets of colour channels. Multi-IC orders drive each colour with a
// chip of its own, single-IC orders all three colours with one chip.
namespace PWM {

// The letters name the colours from the first position to the last: R red,
// G green, B blue, F the fourth colour.
enum class ChainColourOrder : int {
    RGB_MultiIc = 0,
    RBG_MultiIc = 1,
    GRB_MultiIc = 2,
    GBR_MultiIc = 3,
    BRG_MultiIc = 4,
    BGR_MultiIc = 5,
    RGB_SingleIc = 6,
    RBG_SingleIc = 7,
    GRB_SingleIc = 8,
    GBR_SingleIc = 9,
    BRG_SingleIc = 10,
    BGR_SingleIc = 11,
    RGBF_MultiIc = 12,
    GRBF_MultiIc = 13,
    BRGF_MultiIc = 14,
    RBGF_MultiIc = 15,
    GBRF_MultiIc = 16,
    BGRF_MultiIc = 17,
    BGFR_MultiIc = 18,
    GBFR_MultiIc = 19,
    FBGR_MultiIc = 20,
    BFGR_MultiIc = 21,
    GFBR_MultiIc = 22,
    FGBR_MultiIc = 23,
    FRBG_MultiIc = 24,
    RFBG_MultiIc = 25,
    BFRG_MultiIc = 26,
    FBRG_MultiIc = 27,
    RBFG_MultiIc = 28,
    BRFG_MultiIc = 29,
    GRFB_MultiIc = 30,
    RGFB_MultiIc = 31,
    FGRB_MultiIc = 32,
    GFRB_MultiIc = 33,
    RFGB_MultiIc = 34,
    FRGB_MultiIc = 35,
    SingleColour = 36,
};

// Translated (context "QObject"); "???" untranslated for a value outside 0 to 36.
QString chainColourOrderUiStr(ChainColourOrder order);
QString chainColourOrderToStr(ChainColourOrder order);
// Exact; an unknown text gives -1.
ChainColourOrder strToChainColourOrder(QString const& text);

// 0 to 5 and 12 to 35.
bool isChainColourOrderMultiIc(ChainColourOrder order);
// 6 to 11.
bool isChainColourOrderSingleIc(ChainColourOrder order);
// True for 0 to 35. For the three-colour orders 0 to 11 it writes the Colour
// value at each of the three chain positions into positions[0] to
// positions[2]; for four-colour orders it writes nothing.
bool getMixedChainColourPositions(ChainColourOrder order, unsigned char* positions);

// The multi-IC three-colour orders, and for any LED type but RGB also the
// four-colour orders.
std::set<ChainColourOrder> const& getMultiIcChainColourOrders(LedType type);
std::set<ChainColourOrder> const& getSingleIcChainColourOrders();
// RGB: the three-colour orders and "Single Colour"; RGBF: the multi-IC
// orders of both kinds and "Single Colour"; empty for any other type.
std::set<ChainColourOrder> const& getSupportedChainColourOrders(LedType type);

// Driver registers buffered in the receiver's FPGA: 16 for multi-IC orders
// and 64 for every other value, halved when `halve` is set.
unsigned int getMaxRegistersBufferedInFpga(ChainColourOrder order, bool halve);

// Shared colour sets: every channel, the three colours, and Global alone.
std::set<Colour> const& allColours();
std::set<Colour> const& rgbColours();
std::set<Colour> const& globalColours();

} // namespace PWM
