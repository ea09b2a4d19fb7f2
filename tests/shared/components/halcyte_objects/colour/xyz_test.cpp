/*
 * Tests the conversions from XYZ to Lxy, u'v' and RGB, the arithmetic operators of XYZ and Lxy,
 * and the scaling of CMY values. The RGB test starts at the white, moves to the hue boundary and
 * then past it, to show how the channels behave as saturation grows beyond 1.
 */
#include <halcyte_objects/colour/xyz.h>

#include "colour_test_helpers.h"

#include <halcyte_objects/colour/ab.h>
#include <halcyte_objects/colour/cmy.h>
#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/observer_tables.h>
#include <halcyte_objects/colour/rgb.h>

#include <gtest/gtest.h>

namespace {

using ColourApi::Lxy;
using ColourApi::XYZ;

TEST(XYZ, ChromaticityConversions)
{
    // The CIE 1931 D65 white: xy (0.3127, 0.3290), u'v' (0.1978, 0.4683).
    XYZ const d65(95.047, 100.0, 108.883);
    Lxy const lxy = d65.toLxy();
    // L carries Y unchanged, which is what lets toXYZ restore all three components.
    EXPECT_EQ(lxy.L, 100.0);
    EXPECT_NEAR(lxy.x, 0.3127, 5e-5);
    EXPECT_NEAR(lxy.y, 0.3290, 5e-5);
    EXPECT_AB_NEAR(d65.toAB(), 0.1978, 0.4683, 5e-5);

    XYZ const back = lxy.toXYZ();
    EXPECT_NEAR(back.X, d65.X, 1e-9);
    EXPECT_NEAR(back.Y, d65.Y, 1e-9);
    EXPECT_NEAR(back.Z, d65.Z, 1e-9);
}

TEST(XYZ, ArithmeticIsComponentWise)
{
    XYZ xyz(1, 2, 3);
    xyz += XYZ(1, 1, 1);
    xyz *= 2;
    xyz -= XYZ(0, 2, 4);
    xyz /= 4;
    // Each component follows its own path to 1; X, for instance, goes 1, 2, 4, 4, 1, so mixed-up
    // components would show.
    EXPECT_EQ(xyz.X, 1.0);
    EXPECT_EQ(xyz.Y, 1.0);
    EXPECT_EQ(xyz.Z, 1.0);

    Lxy lxy(1, 2, 3);
    lxy += Lxy(1, 1, 1);
    lxy *= 2;
    lxy -= Lxy(0, 2, 4);
    lxy /= 4;
    EXPECT_EQ(lxy.L, 1.0);
    EXPECT_EQ(lxy.x, 1.0);
    EXPECT_EQ(lxy.y, 1.0);
}

TEST(XYZ, RgbShowsHueAndSaturationAtFullBrightness)
{
    XYZ const white = whiteSource().getTristimulusValues();
    ColourApi::RGB const rgb = white.toRGB(whiteSource());
    EXPECT_NEAR(rgb.r, 255.0, 1e-6);
    EXPECT_NEAR(rgb.g, 255.0, 1e-6);
    EXPECT_NEAR(rgb.b, 255.0, 1e-6);

    // Luminance plays no part.
    XYZ dim = white;
    dim *= 0.01;
    ColourApi::RGB const same = dim.toRGB(whiteSource());
    // Scaling X, Y and Z together leaves the chromaticity alone, so a hundredth of the light gives
    // the same red.
    EXPECT_NEAR(same.r, rgb.r, 1e-6);

    // Spectral red at 640 nm lies on the hue boundary; half as far again from
    // the white lies outside it, where the channels stop at 0.
    std::size_t const at640nm = (640 - 380) / 4;
    XYZ const locus(ColourApi::xBar10Degree[at640nm], ColourApi::yBar10Degree[at640nm], ColourApi::zBar10Degree[at640nm]);
    ColourApi::RGB const red = locus.toRGB(whiteSource());
    EXPECT_NEAR(red.r, 255.0, 1e-9);
    EXPECT_GT(red.g, 0.0);
    EXPECT_NEAR(red.b, 0.0, 1e-9);

    Lxy const w = white.toLxy();
    Lxy const l = locus.toLxy();
    // The point is moved in the xy plane, along the line from the white through the locus point.
    // Taking X = x, Y = y and Z = 1 - x - y then gives a colour with exactly that chromaticity.
    Lxy const beyond(1.0, w.x + 1.5 * (l.x - w.x), w.y + 1.5 * (l.y - w.y));
    ColourApi::RGB const clipped = XYZ(beyond.x, beyond.y, 1 - beyond.x - beyond.y).toRGB(whiteSource());
    // Red and blue are compared exactly because they must sit on the limits 255 and 0, not merely
    // near them.
    EXPECT_EQ(clipped.r, 255.0);
    EXPECT_LT(clipped.g, red.g);
    EXPECT_GE(clipped.g, 0.0);
    EXPECT_EQ(clipped.b, 0.0);
}

TEST(CMY, ScalingSaturationAndBrightness)
{
    ColourApi::CMY cmy(100, 200, 0);
    cmy.scaleSaturation(0.5);
    EXPECT_EQ(cmy.c, 50.0);
    EXPECT_EQ(cmy.m, 100.0);
    EXPECT_EQ(cmy.y, 0.0);
    cmy.scaleBrightness(0.5);
    // Brightness scales the distance to 255, not the value: 255 - (255 - 50) * 0.5 = 152.5. An
    // unused filter at 0 therefore moves to 127.5.
    EXPECT_EQ(cmy.c, 152.5);
    EXPECT_EQ(cmy.m, 177.5);
    EXPECT_EQ(cmy.y, 127.5);
}

} // namespace
