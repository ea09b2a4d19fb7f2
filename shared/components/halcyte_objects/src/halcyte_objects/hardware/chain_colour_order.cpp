/*
 * Names, parses and classifies the colour orders of a driver chain and hands out the sets of
 * orders and colours that callers choose from. Classification works on the enumeration's numbers
 * alone: 0 to 5 are multi-IC, 6 to 11 single-IC, 12 to 35 four-colour and 36 the single colour, so
 * renumbering the enumeration means changing the constants here too. The larger sets are built
 * from the smaller ones. Tables and sets are function-local statics, built once on first use and
 * returned by const reference, so callers may keep the reference but must copy a set to change it.
 */
#include "chain_colour_order.h"

#include "led_colour.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QString>

using Halcyte::KeyTextTable;

namespace PWM {
namespace {

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation tools. Its
// context must match the "QObject" passed to displayText, or the lookup finds no translation.
KeyTextTable<ChainColourOrder> const& chainColourOrderStrings()
{
    static KeyTextTable<ChainColourOrder> const table{
        {ChainColourOrder::RGB_MultiIc, QT_TRANSLATE_NOOP("QObject", "RGB (Multi-IC)")},
        {ChainColourOrder::RBG_MultiIc, QT_TRANSLATE_NOOP("QObject", "RBG (Multi-IC)")},
        {ChainColourOrder::GRB_MultiIc, QT_TRANSLATE_NOOP("QObject", "GRB (Multi-IC)")},
        {ChainColourOrder::GBR_MultiIc, QT_TRANSLATE_NOOP("QObject", "GBR (Multi-IC)")},
        {ChainColourOrder::BRG_MultiIc, QT_TRANSLATE_NOOP("QObject", "BRG (Multi-IC)")},
        {ChainColourOrder::BGR_MultiIc, QT_TRANSLATE_NOOP("QObject", "BGR (Multi-IC)")},
        {ChainColourOrder::RGB_SingleIc, QT_TRANSLATE_NOOP("QObject", "RGB (Single-IC)")},
        {ChainColourOrder::RBG_SingleIc, QT_TRANSLATE_NOOP("QObject", "RBG (Single-IC)")},
        {ChainColourOrder::GRB_SingleIc, QT_TRANSLATE_NOOP("QObject", "GRB (Single-IC)")},
        {ChainColourOrder::GBR_SingleIc, QT_TRANSLATE_NOOP("QObject", "GBR (Single-IC)")},
        {ChainColourOrder::BRG_SingleIc, QT_TRANSLATE_NOOP("QObject", "BRG (Single-IC)")},
        {ChainColourOrder::BGR_SingleIc, QT_TRANSLATE_NOOP("QObject", "BGR (Single-IC)")},
        {ChainColourOrder::RGBF_MultiIc, QT_TRANSLATE_NOOP("QObject", "RGBF (Multi-IC)")},
        {ChainColourOrder::GRBF_MultiIc, QT_TRANSLATE_NOOP("QObject", "GRBF (Multi-IC)")},
        {ChainColourOrder::BRGF_MultiIc, QT_TRANSLATE_NOOP("QObject", "BRGF (Multi-IC)")},
        {ChainColourOrder::RBGF_MultiIc, QT_TRANSLATE_NOOP("QObject", "RBGF (Multi-IC)")},
        {ChainColourOrder::GBRF_MultiIc, QT_TRANSLATE_NOOP("QObject", "GBRF (Multi-IC)")},
        {ChainColourOrder::BGRF_MultiIc, QT_TRANSLATE_NOOP("QObject", "BGRF (Multi-IC)")},
        {ChainColourOrder::BGFR_MultiIc, QT_TRANSLATE_NOOP("QObject", "BGFR (Multi-IC)")},
        {ChainColourOrder::GBFR_MultiIc, QT_TRANSLATE_NOOP("QObject", "GBFR (Multi-IC)")},
        {ChainColourOrder::FBGR_MultiIc, QT_TRANSLATE_NOOP("QObject", "FBGR (Multi-IC)")},
        {ChainColourOrder::BFGR_MultiIc, QT_TRANSLATE_NOOP("QObject", "BFGR (Multi-IC)")},
        {ChainColourOrder::GFBR_MultiIc, QT_TRANSLATE_NOOP("QObject", "GFBR (Multi-IC)")},
        {ChainColourOrder::FGBR_MultiIc, QT_TRANSLATE_NOOP("QObject", "FGBR (Multi-IC)")},
        {ChainColourOrder::FRBG_MultiIc, QT_TRANSLATE_NOOP("QObject", "FRBG (Multi-IC)")},
        {ChainColourOrder::RFBG_MultiIc, QT_TRANSLATE_NOOP("QObject", "RFBG (Multi-IC)")},
        {ChainColourOrder::BFRG_MultiIc, QT_TRANSLATE_NOOP("QObject", "BFRG (Multi-IC)")},
        {ChainColourOrder::FBRG_MultiIc, QT_TRANSLATE_NOOP("QObject", "FBRG (Multi-IC)")},
        {ChainColourOrder::RBFG_MultiIc, QT_TRANSLATE_NOOP("QObject", "RBFG (Multi-IC)")},
        {ChainColourOrder::BRFG_MultiIc, QT_TRANSLATE_NOOP("QObject", "BRFG (Multi-IC)")},
        {ChainColourOrder::GRFB_MultiIc, QT_TRANSLATE_NOOP("QObject", "GRFB (Multi-IC)")},
        {ChainColourOrder::RGFB_MultiIc, QT_TRANSLATE_NOOP("QObject", "RGFB (Multi-IC)")},
        {ChainColourOrder::FGRB_MultiIc, QT_TRANSLATE_NOOP("QObject", "FGRB (Multi-IC)")},
        {ChainColourOrder::GFRB_MultiIc, QT_TRANSLATE_NOOP("QObject", "GFRB (Multi-IC)")},
        {ChainColourOrder::RFGB_MultiIc, QT_TRANSLATE_NOOP("QObject", "RFGB (Multi-IC)")},
        {ChainColourOrder::FRGB_MultiIc, QT_TRANSLATE_NOOP("QObject", "FRGB (Multi-IC)")},
        {ChainColourOrder::SingleColour, QT_TRANSLATE_NOOP("QObject", "Single Colour")},
    };
    return table;
}

// These bounds mirror the numbers of the enumeration and each is the first value of its group, so
// a group ends one before the next constant. firstSingleIc is also the number of three-colour
// orders, which lets it serve as the modulus in getMixedChainColourPositions.
constexpr int firstSingleIc = 6;
constexpr int firstFourColour = 12;
constexpr int singleColour = 36;

// The Colour at each chain position of the six three-colour orders, shared
// by their multi-IC and single-IC forms.
constexpr unsigned char threeColourPositions[6][3] = {
    {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0},
};

// Both ends are included, and first greater than last gives an empty set. The cast relies on the
// enumeration having no gaps between the two numbers.
std::set<ChainColourOrder> ordersFromTo(int first, int last)
{
    std::set<ChainColourOrder> orders;
    for (int order = first; order <= last; ++order)
        orders.insert(ChainColourOrder(order));
    return orders;
}

} // namespace

QString chainColourOrderUiStr(ChainColourOrder order)
{
    return chainColourOrderStrings().displayText(order, "QObject", "???");
}

QString chainColourOrderToStr(ChainColourOrder order)
{
    return chainColourOrderStrings().keyText(order, "???");
}

// The fallback -1 lies outside every group, so both classification tests answer false for it and
// getMixedChainColourPositions refuses it.
ChainColourOrder strToChainColourOrder(QString const& text)
{
    return chainColourOrderStrings().parse(text, ChainColourOrder(-1));
}

bool isChainColourOrderMultiIc(ChainColourOrder order)
{
    int const value = int(order);
    // Multi-IC orders form two separate ranges with the single-IC ones between them. SingleColour
    // (36) is in neither, so it counts as neither multi-IC nor single-IC.
    return (value >= 0 && value < firstSingleIc) || (value >= firstFourColour && value < singleColour);
}

bool isChainColourOrderSingleIc(ChainColourOrder order)
{
    int const value = int(order);
    return value >= firstSingleIc && value < firstFourColour;
}

bool getMixedChainColourPositions(ChainColourOrder order, unsigned char* positions)
{
    int const value = int(order);
    if (value < 0 || value >= singleColour)
        return false;
    if (value < firstFourColour) {
        // Single-IC orders repeat the multi-IC sequence six numbers later, so the remainder picks
        // the shared row. GBR_SingleIc is 9, 9 % 6 is 3, and row 3 holds {1, 2, 0}: green, blue,
        // red. The caller's array needs room for three values.
        unsigned char const* found = threeColourPositions[value % firstSingleIc];
        positions[0] = found[0];
        positions[1] = found[1];
        positions[2] = found[2];
    }
    return true;
}

std::set<ChainColourOrder> const& getMultiIcChainColourOrders(LedType type)
{
    static std::set<ChainColourOrder> const threeColour = ordersFromTo(0, firstSingleIc - 1);
    static std::set<ChainColourOrder> const withFourColour = [] {
        std::set<ChainColourOrder> orders = ordersFromTo(0, firstSingleIc - 1);
        // The two ranges don't overlap, so merge moves over all 24 four-colour orders, giving 30
        // with the six three-colour ones.
        orders.merge(ordersFromTo(firstFourColour, singleColour - 1));
        return orders;
    }();
    // A value that is neither Rgb nor Rgbf also gets the larger set here, unlike in
    // getSupportedChainColourOrders, which gives it an empty one.
    return type == LedType::Rgb ? threeColour : withFourColour;
}

std::set<ChainColourOrder> const& getSingleIcChainColourOrders()
{
    static std::set<ChainColourOrder> const orders = ordersFromTo(firstSingleIc, firstFourColour - 1);
    return orders;
}

std::set<ChainColourOrder> const& getSupportedChainColourOrders(LedType type)
{
    static std::set<ChainColourOrder> const rgb = [] {
        // Works on a copy, which keeps the shared multi-IC set free of the orders added here. The
        // result holds 6 + 6 + 1 = 13 orders.
        std::set<ChainColourOrder> orders = getMultiIcChainColourOrders(LedType::Rgb);
        orders.insert(getSingleIcChainColourOrders().begin(), getSingleIcChainColourOrders().end());
        orders.insert(ChainColourOrder::SingleColour);
        return orders;
    }();
    static std::set<ChainColourOrder> const rgbf = [] {
        // Single-IC orders are left out, as they cover three colours only; 30 multi-IC orders and
        // SingleColour make 31.
        std::set<ChainColourOrder> orders = getMultiIcChainColourOrders(LedType::Rgbf);
        orders.insert(ChainColourOrder::SingleColour);
        return orders;
    }();
    // A static empty set gives the returned reference something to refer to after the call for a
    // type outside the switch.
    static std::set<ChainColourOrder> const none;
    switch (type) {
    case LedType::Rgb: return rgb;
    case LedType::Rgbf: return rgbf;
    }
    return none;
}

unsigned int getMaxRegistersBufferedInFpga(ChainColourOrder order, bool halve)
{
    // Each shift by one halves the 64 registers, so multi-IC costs a factor of four and `halve` a
    // factor of two. A multi-IC order with `halve` shifts by 3 and gives 8; a single-IC order with
    // it shifts by 1 and gives 32.
    unsigned int const shift = (isChainColourOrderMultiIc(order) ? 2 : 0) + (halve ? 1 : 0);
    return 64u >> shift;
}

std::set<Colour> const& allColours()
{
    // Includes Global, which is a channel of its own and not one of the LED colours, so the size
    // of this set is not a colour count.
    static std::set<Colour> const colours{Colour::Red, Colour::Green, Colour::Blue, Colour::Fourth, Colour::Global};
    return colours;
}

std::set<Colour> const& rgbColours()
{
    static std::set<Colour> const colours{Colour::Red, Colour::Green, Colour::Blue};
    return colours;
}

std::set<Colour> const& globalColours()
{
    static std::set<Colour> const colours{Colour::Global};
    return colours;
}

} // namespace PWM
