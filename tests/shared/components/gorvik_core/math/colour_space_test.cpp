/*
 * Checks conversions between red, green, blue and hue, saturation, intensity, mostly by feeding
 * table rows to a converter and comparing its three outputs. Full scale for hue, saturation and
 * intensity is 1 in floats, 1048576 in the 20-bit form and 65536 in the other integer forms. Pure
 * red leaves the forward conversion as a full turn, while greys get hue 0; on the way back a full
 * turn and 0 both mean red, which lets the round trips close.
 */
#include <gorvik_core/math/colour_space.h>

#include <gtest/gtest.h>

#include <array>

namespace {

using Gorvik::hsiToRgb;
using Gorvik::hsiToRgb_res16;
using Gorvik::rgbToHsi;
using Gorvik::rgbToHsi20;
using Gorvik::rgbToHsi_res16;

using Floats = std::array<float, 3>;
using Ints = std::array<unsigned int, 3>;

TEST(ColourSpace, FloatRgbToHsi)
{
    struct Case {
        char const* name;
        Floats rgb;
        Floats hsi;
    };
    // The middle channel gives the distance into a sixth of the wheel. For {0.5, 0, 1} the sixth
    // starts at blue, 4/6, and red is half way up, so the hue is 4.5/6 = 0.75.
    Case const cases[] = {
        {"orange", {1, 0.5f, 0}, {1 / 12.f, 1, 1}},
        {"red is a full turn", {1, 0, 0}, {1, 1, 1}},
        {"black", {0, 0, 0}, {0, 0, 0}},
        {"grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {"above 1 counts as 1", {2, 0.5f, 0}, {1 / 12.f, 1, 1}},
        {"yellow", {1, 1, 0}, {1 / 6.f, 1, 1}},
        {"green", {0, 1, 0}, {2 / 6.f, 1, 1}},
        {"cyan", {0, 1, 1}, {3 / 6.f, 1, 1}},
        {"blue", {0, 0, 1}, {4 / 6.f, 1, 1}},
        {"magenta", {1, 0, 1}, {5 / 6.f, 1, 1}},
        {"dark pink", {0.5f, 0.25f, 0.25f}, {1, 0.5f, 0.5f}},
        {"between blue and magenta", {0.5f, 0, 1}, {0.75f, 1, 1}},
        {"between green and cyan", {0, 1, 0.5f}, {5 / 12.f, 1, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting outside the valid range makes an output that was never written fail, even where
        // 0 is expected.
        Floats hsi{-1, -1, -1};
        rgbToHsi(c.rgb[0], c.rgb[1], c.rgb[2], hsi[0], hsi[1], hsi[2]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(hsi[k], c.hsi[k], 1e-6) << k;
    }
}

TEST(ColourSpace, FloatHsiToRgb)
{
    struct Case {
        char const* name;
        Floats hsi;
        Floats rgb;
    };
    // Saturation sets how far the lowest channel falls below the intensity: for the dim blue, 0.8
    // * (1 - 0.5) = 0.4. Hue counts modulo one turn, so -0.25 gives the colour of 0.75.
    Case const cases[] = {
        {"orange", {1 / 12.f, 1, 1}, {1, 0.5f, 0}},
        {"hue 1.25 is 0.25", {1.25f, 1, 1}, {0.5f, 1, 0}},
        {"hue 0.25", {0.25f, 1, 1}, {0.5f, 1, 0}},
        {"full turn wraps to red", {1, 1, 1}, {1, 0, 0}},
        {"negative hue wraps", {-0.25f, 1, 1}, {0.5f, 0, 1}},
        {"grey", {0.3f, 0, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {"half saturated dim blue", {4 / 6.f, 0.5f, 0.8f}, {0.4f, 0.4f, 0.8f}},
        {"magenta end", {11 / 12.f, 1, 1}, {1, 0, 0.5f}},
        {"just below a full turn", {std::nextafter(1.0f, 0.0f), 1, 1}, {1, 0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Floats rgb{-1, -1, -1};
        hsiToRgb(c.hsi[0], c.hsi[1], c.hsi[2], rgb[0], rgb[1], rgb[2]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(rgb[k], c.rgb[k], 1e-5) << k;
    }
    // With no intensity argument the brightest channel is 1. Exact comparison works because halves
    // have exact float values.
    Floats rgb;
    Gorvik::hsToRgb(0.5f, 0.5f, rgb[0], rgb[1], rgb[2]);
    EXPECT_EQ(rgb, (Floats{0.5f, 1, 1}));
}

TEST(ColourSpace, FloatRoundTripOverTheWheel)
{
    // Saturation and intensity stay above zero, since a grey or black has no hue to recover.
    for (int step = 0; step < 360; ++step) {
        float const hue = step / 360.f;
        Floats rgb;
        hsiToRgb(hue, 0.75f, 0.6f, rgb[0], rgb[1], rgb[2]);
        Floats hsi;
        rgbToHsi(rgb[0], rgb[1], rgb[2], hsi[0], hsi[1], hsi[2]);
        // Red comes back as a full turn.
        float const back = step == 0 ? hsi[0] - 1 : hsi[0];
        EXPECT_NEAR(back, hue, 1e-5) << step;
        EXPECT_NEAR(hsi[1], 0.75f, 1e-5) << step;
        EXPECT_NEAR(hsi[2], 0.6f, 1e-6) << step;
    }
}

TEST(ColourSpace, FixedPointRgbToHsi)
{
    using Convert = void (*)(unsigned int, unsigned int, unsigned int, unsigned int&, unsigned int&, unsigned int&);
    struct Case {
        char const* name;
        Convert convert;
        Ints rgb;
        Ints hsi;
    };
    // The name is overloaded for floats and integers; this pointer type picks the integer version
    // for the table.
    Convert const eight = rgbToHsi;
    // The 8-bit rows round and the 16-bit rows truncate. Orange in 8 bits is 128 / 255 / 6 * 65536
    // = 5482.75, expected as 5483; in 16 bits it is 65536 / 12 = 5461.33, expected as 5461.
    Case const cases[] = {
        {"8-bit red", eight, {255, 0, 0}, {65536, 65536, 65536}},
        {"8-bit black", eight, {0, 0, 0}, {0, 0, 0}},
        {"8-bit grey rounds the intensity", eight, {128, 128, 128}, {0, 0, 32897}},
        {"8-bit orange", eight, {255, 128, 0}, {5483, 65536, 65536}},
        {"8-bit above 255 counts as 255", eight, {300, 128, 0}, {5483, 65536, 65536}},
        {"8-bit blue", eight, {0, 0, 255}, {43691, 65536, 65536}},
        {"20-bit red", rgbToHsi20, {255, 0, 0}, {1048576, 1048576, 1048576}},
        {"20-bit orange", rgbToHsi20, {255, 128, 0}, {87724, 1048576, 1048576}},
        {"20-bit grey", rgbToHsi20, {51, 51, 51}, {0, 0, 209715}},
        {"16-bit orange truncates", rgbToHsi_res16, {65536, 32768, 0}, {5461, 65536, 65536}},
        {"16-bit red", rgbToHsi_res16, {65536, 0, 0}, {65536, 65536, 65536}},
        {"16-bit above full counts as full", rgbToHsi_res16, {70000, 0, 0}, {65536, 65536, 65536}},
        {"16-bit half grey", rgbToHsi_res16, {32768, 32768, 32768}, {0, 0, 32768}},
        {"16-bit half cyan", rgbToHsi_res16, {16384, 32768, 32768}, {32768, 32768, 32768}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Ints hsi{1, 1, 1};
        c.convert(c.rgb[0], c.rgb[1], c.rgb[2], hsi[0], hsi[1], hsi[2]);
        EXPECT_EQ(hsi, c.hsi);
    }
}

TEST(ColourSpace, FixedPointHsiToRgb)
{
    using Convert = void (*)(unsigned int, unsigned int, unsigned int, unsigned int&, unsigned int&, unsigned int&);
    struct Case {
        char const* name;
        Convert convert;
        Ints hsi;
        Ints rgb;
    };
    Convert const eight = hsiToRgb;
    // Truncated hue shows on the way back: 5461 * 6 = 32766, two less than the 32768 that orange
    // started with. The lower channels of the half-saturated 8-bit blue work out at 127.5, and the
    // row fixes them at 127.
    Case const cases[] = {
        {"8-bit full turn wraps to red", eight, {65536, 65536, 65536}, {255, 0, 0}},
        {"8-bit red", eight, {0, 65536, 65536}, {255, 0, 0}},
        {"8-bit orange", eight, {5483, 65536, 65536}, {255, 128, 0}},
        {"8-bit grey", eight, {0, 0, 32897}, {128, 128, 128}},
        {"8-bit black", eight, {12345, 65536, 0}, {0, 0, 0}},
        {"8-bit half saturated blue", eight, {43691, 32768, 65536}, {127, 127, 255}},
        {"16-bit red", hsiToRgb_res16, {0, 65536, 65536}, {65536, 0, 0}},
        {"16-bit full turn wraps to red", hsiToRgb_res16, {65536, 65536, 65536}, {65536, 0, 0}},
        {"16-bit orange truncates", hsiToRgb_res16, {5461, 65536, 65536}, {65536, 32766, 0}},
        {"16-bit half cyan", hsiToRgb_res16, {32768, 32768, 32768}, {16384, 32768, 32768}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Ints rgb{1, 1, 1};
        c.convert(c.hsi[0], c.hsi[1], c.hsi[2], rgb[0], rgb[1], rgb[2]);
        EXPECT_EQ(rgb, c.rgb);
    }
}

// The fixed-point hue keeps no more than about one 8-bit level.
TEST(ColourSpace, EightBitRoundTripStaysWithinOneLevel)
{
    for (unsigned int g = 0; g <= 255; ++g) {
        // These run from red to yellow, green to cyan and blue to magenta: one channel moves while
        // another stays full and the third zero.
        for (Ints const rgb : {Ints{255, g, 0}, Ints{0, 255, g}, Ints{g, 0, 255}}) {
            Ints hsi;
            rgbToHsi(rgb[0], rgb[1], rgb[2], hsi[0], hsi[1], hsi[2]);
            Ints back;
            hsiToRgb(hsi[0], hsi[1], hsi[2], back[0], back[1], back[2]);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(double(back[k]), double(rgb[k]), 1.0) << rgb[0] << "," << rgb[1] << "," << rgb[2];
        }
    }
}

TEST(ColourSpace, Reductions)
{
    // In these samples grey is the smallest of the three channels and amber the smaller of red and
    // green. The second sample of each pair has its smallest value in another channel.
    EXPECT_FLOAT_EQ(Gorvik::rgbToGrayscale(0.2f, 0.7f, 0.5f), 0.2f);
    EXPECT_FLOAT_EQ(Gorvik::rgbToGrayscale(0.9f, 0.7f, 0.1f), 0.1f);
    EXPECT_FLOAT_EQ(Gorvik::rgbToAmber(0.2f, 0.7f, 0.0f), 0.2f);
    EXPECT_FLOAT_EQ(Gorvik::rgbToAmber(0.8f, 0.6f, 0.0f), 0.6f);
}

} // namespace
