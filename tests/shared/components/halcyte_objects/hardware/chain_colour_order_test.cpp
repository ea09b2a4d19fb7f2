/*
 * Covers the chain colour orders, whose numbers fall into ranges: 0 to 5 and 12 to 35 are
 * multi-IC, 6 to 11 are single-IC and 36 is a single colour. Texts, kinds, colour positions, the
 * sets for each LED type and the register limits are all checked against this numbering, so
 * renumbering an order affects every test but the last.
 */
#include <halcyte_objects/hardware/chain_colour_order.h>

#include "../text_table_checks.h"

#include <halcyte_objects/hardware/led_colour.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace PWM;

// Builds a set from ranges with both ends included: {{0, 5}, {12, 36}} gives 6 + 25 = 31 orders.
std::set<ChainColourOrder> orders(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<ChainColourOrder> result;
    for (auto const& [first, last] : ranges) {
        for (int order = first; order <= last; ++order)
            result.insert(ChainColourOrder(order));
    }
    return result;
}

TEST(ChainColourOrder, TextsAndParsers)
{
    Enumeration e = withTexts(converters<ChainColourOrder>("ChainColourOrder", chainColourOrderUiStr,
                                                           chainColourOrderToStr, strToChainColourOrder),
                              {}, {37, -1}, "???", "???", -1);
    // The place in the list is the order's number, so an entry inserted in the middle shifts all
    // that follow. The loop bound and the unknown value 37 rest on there being exactly 37 texts.
    char const* const texts[] = {
        "RGB (Multi-IC)", "RBG (Multi-IC)", "GRB (Multi-IC)", "GBR (Multi-IC)", "BRG (Multi-IC)",
        "BGR (Multi-IC)", "RGB (Single-IC)", "RBG (Single-IC)", "GRB (Single-IC)", "GBR (Single-IC)",
        "BRG (Single-IC)", "BGR (Single-IC)", "RGBF (Multi-IC)", "GRBF (Multi-IC)", "BRGF (Multi-IC)",
        "RBGF (Multi-IC)", "GBRF (Multi-IC)", "BGRF (Multi-IC)", "BGFR (Multi-IC)", "GBFR (Multi-IC)",
        "FBGR (Multi-IC)", "BFGR (Multi-IC)", "GFBR (Multi-IC)", "FGBR (Multi-IC)", "FRBG (Multi-IC)",
        "RFBG (Multi-IC)", "BFRG (Multi-IC)", "FBRG (Multi-IC)", "RBFG (Multi-IC)", "BRFG (Multi-IC)",
        "GRFB (Multi-IC)", "RGFB (Multi-IC)", "FGRB (Multi-IC)", "GFRB (Multi-IC)", "RFGB (Multi-IC)",
        "FRGB (Multi-IC)", "Single Colour",
    };
    for (int i = 0; i < 37; ++i)
        e.rows.emplace_back(i, texts[i]);
    checkEnumeration(e);
}

TEST(ChainColourOrder, KindsAndPositions)
{
    struct Case {
        int order;
        bool multi;
        bool single;
        bool mixed;
        unsigned char positions[3]; // 9 where nothing is written
    };
    // Entry i holds the colour at place i of the name, with red 0, green 1 and blue 2: order 3,
    // GBR, gives {1, 2, 0}. The four-colour orders 12 and 35 count as mixed but leave the array
    // untouched, so a true result alone does not mean that it was filled.
    Case const cases[] = {
        {0, true, false, true, {0, 1, 2}},  {1, true, false, true, {0, 2, 1}},  {2, true, false, true, {1, 0, 2}},
        {3, true, false, true, {1, 2, 0}},  {4, true, false, true, {2, 0, 1}},  {5, true, false, true, {2, 1, 0}},
        {6, false, true, true, {0, 1, 2}},  {7, false, true, true, {0, 2, 1}},  {8, false, true, true, {1, 0, 2}},
        {9, false, true, true, {1, 2, 0}},  {10, false, true, true, {2, 0, 1}}, {11, false, true, true, {2, 1, 0}},
        {12, true, false, true, {9, 9, 9}}, {35, true, false, true, {9, 9, 9}}, {36, false, false, false, {9, 9, 9}},
        {37, false, false, false, {9, 9, 9}}, {-1, false, false, false, {9, 9, 9}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.order);
        ChainColourOrder const order = ChainColourOrder(c.order);
        EXPECT_EQ(isChainColourOrderMultiIc(order), c.multi);
        EXPECT_EQ(isChainColourOrderSingleIc(order), c.single);
        // Starts afresh for each case with 9, which is no colour index, so that an entry left
        // unwritten can be recognised.
        unsigned char positions[3] = {9, 9, 9};
        EXPECT_EQ(getMixedChainColourPositions(order, positions), c.mixed);
        EXPECT_EQ(positions[0], c.positions[0]);
        EXPECT_EQ(positions[1], c.positions[1]);
        EXPECT_EQ(positions[2], c.positions[2]);
    }
}

TEST(ChainColourOrder, OrderSetsPerLedType)
{
    EXPECT_EQ(getMultiIcChainColourOrders(LedType::Rgb), orders({{0, 5}}));
    EXPECT_EQ(getMultiIcChainColourOrders(LedType::Rgbf), orders({{0, 5}, {12, 35}}));
    // A value outside the enum gets as many multi-IC orders as RGBF, 6 + 24 = 30, but no supported
    // orders further down.
    EXPECT_EQ(getMultiIcChainColourOrders(LedType(2)).size(), 30u);
    EXPECT_EQ(getSingleIcChainColourOrders(), orders({{6, 11}}));

    // RGB takes both kinds and the single colour, 6 + 6 + 1 = 13. RGBF has no single-IC orders, so
    // its 31 are the 30 multi-IC ones and order 36.
    EXPECT_EQ(getSupportedChainColourOrders(LedType::Rgb), orders({{0, 11}, {36, 36}}));
    EXPECT_EQ(getSupportedChainColourOrders(LedType::Rgb).size(), 13u);
    EXPECT_EQ(getSupportedChainColourOrders(LedType::Rgbf), orders({{0, 5}, {12, 36}}));
    EXPECT_EQ(getSupportedChainColourOrders(LedType::Rgbf).size(), 31u);
    EXPECT_TRUE(getSupportedChainColourOrders(LedType(2)).empty());
    EXPECT_TRUE(getSupportedChainColourOrders(LedType(-1)).empty());
}

TEST(ChainColourOrder, RegistersBufferedInTheFpga)
{
    struct Case {
        int order;
        unsigned int plain;
        unsigned int halved;
    };
    // Multi-IC orders give 16 and the rest give 64, including 37 and -1, which are no orders. The
    // flag halves either number.
    Case const cases[] = {{0, 16, 8}, {5, 16, 8}, {6, 64, 32}, {11, 64, 32}, {12, 16, 8},
                          {35, 16, 8}, {36, 64, 32}, {37, 64, 32}, {-1, 64, 32}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(getMaxRegistersBufferedInFpga(ChainColourOrder(c.order), false), c.plain);
        EXPECT_EQ(getMaxRegistersBufferedInFpga(ChainColourOrder(c.order), true), c.halved);
    }
}

TEST(ChainColourOrder, SharedColourSets)
{
    EXPECT_EQ(allColours(), (std::set<Colour>{Colour::Red, Colour::Green, Colour::Blue, Colour::Fourth, Colour::Global}));
    EXPECT_EQ(rgbColours(), (std::set<Colour>{Colour::Red, Colour::Green, Colour::Blue}));
    EXPECT_EQ(globalColours(), (std::set<Colour>{Colour::Global}));
}

} // namespace
