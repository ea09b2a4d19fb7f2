/*
 * Checks the conversion between hue with saturation and a chromaticity point, in both directions,
 * around the white of a light source. locusPoint and purplePoint take the expected corners of the
 * hue boundary from the observer tables, and both the hue table and HStoAB are compared with them.
 * The round-trip test then feeds the output of HStoAB to ABtoHS. Inputs without an answer, such as
 * a hue off the table or the white point itself, must leave the output argument as it was.
 */
#include <halcyte_objects/colour/hue_saturation.h>

#include "colour_test_helpers.h"

#include <halcyte_objects/colour/ab.h>
#include <halcyte_objects/colour/hsb.h>
#include <halcyte_objects/colour/hue_table.h>
#include <halcyte_objects/colour/observer_tables.h>
#include <halcyte_objects/colour/xyz.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ColourApi::AB;
using ColourApi::HSB;

// The observer tables start at 380 nm in steps of 4 nm, so 576 nm is row 49. A wavelength between
// two rows is rounded down to the lower one.
AB locusPoint(int nm)
{
    std::size_t const i = std::size_t(nm - 380) / 4;
    return ColourApi::XYZ(ColourApi::xBar10Degree[i], ColourApi::yBar10Degree[i], ColourApi::zBar10Degree[i]).toAB();
}

// The boundary is closed by a straight line from violet to red, and this corner lies a quarter of
// the way along it from the violet end.
AB purplePoint()
{
    AB const violet = locusPoint(400);
    AB const red = locusPoint(700);
    return AB{violet.a + 0.25 * (red.a - violet.a), violet.b + 0.25 * (red.b - violet.b)};
}

TEST(HueTable, AnchorsAndOrder)
{
    ColourApi::initialise();
    ColourApi::HueTable const& table = ColourApi::hueTable();
    struct Case {
        std::size_t row;
        double hue;
        AB point;
    };
    // Rows 0 and 1 repeat rows 77 and 78 with hues 360 lower, so the table overlaps itself by one
    // sector, from -60 to 0.
    Case const cases[] = {
        {0, -60, purplePoint()}, {1, 0, locusPoint(700)}, {32, 60, locusPoint(576)}, {47, 120, locusPoint(516)},
        {55, 180, locusPoint(484)}, {76, 240, locusPoint(400)}, {77, 300, purplePoint()}, {78, 360, locusPoint(700)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(table[c.row].hue, c.hue);
        EXPECT_AB_NEAR((AB{table[c.row].a, table[c.row].b}), c.point.a, c.point.b, 1e-15);
    }
    for (std::size_t r = 1; r < table.size(); ++r)
        EXPECT_LT(table[r - 1].hue, table[r].hue) << r;
    // Hue grows with arc length inside a sector: the sector 576 to 516 nm is
    // split at its midpoint of path length.
    double half = 0.0;
    double total = 0.0;
    // Rows 32 to 47 bound fifteen segments and row 40 lies eight segments in, so its hue must be
    // 60 plus 60 times the share of the path covered by then.
    for (std::size_t r = 32; r < 47; ++r)
        total += std::hypot(table[r + 1].a - table[r].a, table[r + 1].b - table[r].b);
    for (std::size_t r = 32; r < 40; ++r)
        half += std::hypot(table[r + 1].a - table[r].a, table[r + 1].b - table[r].b);
    EXPECT_NEAR(table[40].hue, 60.0 + 60.0 * half / total, 1e-12);
}

TEST(HueSaturation, HueToPointAnchors)
{
    AB const white = whiteSource().getWhitePoint();
    struct Case {
        char const* name;
        HSB hsb;
        AB expected;
    };
    AB const red = locusPoint(700);
    AB const halfRed{white.a + 0.5 * (red.a - white.a), white.b + 0.5 * (red.b - white.b)};
    Case const cases[] = {
        {"Hue0", HSB(0, 1, 1), red},
        {"Hue360", HSB(360, 1, 0), red},
        {"Hue60", HSB(60, 1, 1), locusPoint(576)},
        {"Hue240", HSB(240, 1, 1), locusPoint(400)},
        {"Hue300", HSB(300, 1, 1), purplePoint()},
        {"HueMinus60", HSB(-60, 1, 1), purplePoint()},
        {"HalfSaturated", HSB(0, 0.5, 1), halfRed},
        {"Grey", HSB(123, 0, 1), white},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        AB ab;
        ColourApi::HStoAB(c.hsb, whiteSource(), ab);
        EXPECT_AB_NEAR(ab, c.expected.a, c.expected.b, 1e-12);
    }
}

TEST(HueSaturation, HueOutsideTheTableLeavesThePoint)
{
    for (double hue : {361.0, -61.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(hue);
        // These values serve as markers: any write by HStoAB would show.
        AB ab{0.25, 0.75};
        ColourApi::HStoAB(HSB(hue, 1, 1), whiteSource(), ab);
        EXPECT_EQ(ab.a, 0.25);
        EXPECT_EQ(ab.b, 0.75);
    }
}

TEST(HueSaturation, PointToHueRoundTrips)
{
    struct Case {
        double hue;
        double saturation;
    };
    // Hue 300 must come back as 300, not as its alias -60, and a saturation of 1.5, beyond the
    // boundary, must not be clamped.
    Case const cases[] = {{0.5, 1}, {30, 0.5}, {60, 1}, {90, 0.25}, {120, 1}, {180, 0.75},
                          {239.5, 1}, {270, 0.6}, {300, 1}, {330, 0.1}, {359, 1}, {200, 1.5}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.hue);
        AB ab;
        ColourApi::HStoAB(HSB(c.hue, c.saturation, 0.3), whiteSource(), ab);
        HSB back(-1, -1, -1);
        ColourApi::ABtoHS(ab, whiteSource(), back);
        EXPECT_NEAR(back.hue, c.hue, 1e-6);
        EXPECT_NEAR(back.saturation, c.saturation, 1e-6);
        // A point carries no brightness, so the 0.3 that went in comes back as 1.
        EXPECT_EQ(back.brightness, 1.0);
    }
}

TEST(HueSaturation, WhitePointHasNoHue)
{
    HSB hsb(12, 0.5, 0.25);
    ColourApi::ABtoHS(whiteSource().getWhitePoint(), whiteSource(), hsb);
    EXPECT_EQ(hsb.hue, 12.0);
    EXPECT_EQ(hsb.saturation, 0.5);
    EXPECT_EQ(hsb.brightness, 0.25);
}

TEST(HueSaturation, DefaultHsbIsWhite)
{
    HSB const hsb;
    EXPECT_EQ(hsb.hue, 0.0);
    EXPECT_EQ(hsb.saturation, 0.0);
    EXPECT_EQ(hsb.brightness, 1.0);
}

} // namespace
