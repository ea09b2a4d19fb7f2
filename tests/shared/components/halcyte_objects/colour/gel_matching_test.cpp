#include <halcyte_objects/colour/gel_matching.h>

#include "colour_test_helpers.h"
#include "mock_colour_matcher.h"

#include <halcyte_objects/colour/gamut.h>
#include <halcyte_objects/colour/gel.h>
#include <halcyte_objects/colour/streamer.h>
#include <halcyte_objects/colour/xyz.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using ColourApi::AB;
using ColourApi::CMY;
using ColourApi::ColourMatcher;
using ColourApi::Gel;
using ColourApi::HSB;
using ColourApi::Spectrum;
using testing::_;
using testing::SetArgReferee;
using testing::StrictMock;

// Passes `inside` of the light between the two wavelengths and `outside` elsewhere.
Gel bandPass(char const* name, double fromNm, double toNm, double inside = 1.0, double outside = 0.05)
{
    Spectrum transmission;
    for (std::size_t i = 0; i < Spectrum::SampleCount; ++i) {
        double const nm = 380.0 + 4.0 * double(i);
        transmission[i] = nm >= fromNm && nm <= toNm ? inside : outside;
    }
    return Gel(name, transmission);
}

AB filtered(std::vector<Gel> const& gels)
{
    Spectrum light = whiteSource();
    for (Gel const& gel : gels)
        light.applyTransmission(gel.transmission(), light);
    return light.getTristimulusValues().toAB();
}

TEST(GelMatching, NearestGel)
{
    std::vector<Gel> const gels{bandPass("Blue", 420, 480), bandPass("Green", 500, 560), bandPass("Red", 600, 700)};
    struct Case {
        char const* name;
        HSB hsb;
        unsigned int index;
    };
    Case const cases[] = {
        {"Red", HSB(5, 0.6, 1), 2},
        {"Green", HSB(100, 0.5, 1), 1},
        {"Blue", HSB(230, 0.6, 1), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColourApi::findNearestGel(c.hsb, whiteSource(), gels), c.index);
    }
}

TEST(GelMatching, NearestGelTiesAndEmptySets)
{
    HSB const red(0, 0.8, 1);
    EXPECT_EQ(ColourApi::findNearestGel(red, whiteSource(), {}), 0xFFFFFFFFu);
    EXPECT_EQ(ColourApi::findNearestGel(red, whiteSource(), {bandPass("A", 600, 700), bandPass("B", 600, 700)}), 0u);
    // An opaque gel lets no light through, so it has no colour and never wins.
    Gel const opaque = bandPass("Opaque", 0, 0, 0, 0);
    EXPECT_EQ(ColourApi::findNearestGel(red, whiteSource(), {opaque, bandPass("Green", 500, 560)}), 1u);
    EXPECT_EQ(ColourApi::findNearestGel(red, whiteSource(), {opaque}), 0xFFFFFFFFu);
}

TEST(GelMatching, GelHue)
{
    HSB const clear = ColourApi::gelToHSB(bandPass("Neutral", 0, 0, 0.5, 0.5), whiteSource());
    EXPECT_NEAR(clear.saturation, 0.0, 1e-9);
    EXPECT_EQ(clear.brightness, 1.0);

    HSB const red = ColourApi::gelToHSB(bandPass("Red", 600, 700), whiteSource());
    EXPECT_TRUE(red.hue < 30 || red.hue > 330) << red.hue;
    EXPECT_GT(red.saturation, 0.5);
}

TEST(GelMatching, StackedGelsOnACalibratedMixer)
{
    AB const w = whiteSource().getWhitePoint();
    StrictMock<MockColourMatcher> matcher(squareAround(w, 0.5), ColourMatcher::MapsAbToCmy | ColourMatcher::MapsAbToLevels);
    std::vector<Gel> const stack{bandPass("Warm", 500, 700, 1.0, 0.5), bandPass("Cut", 380, 650, 1.0, 0.2)};
    AB const light = filtered(stack);

    // No brightness scaling of what the matcher answers.
    EXPECT_CALL(matcher, abToCmy(AbNear(light.a, light.b, 1e-15), _)).WillOnce(SetArgReferee<1>(CMY(1, 2, 3)));
    CMY const cmy = ColourApi::gelToCMY(stack, whiteSource(), &matcher);
    EXPECT_EQ(cmy.c, 1.0);
    EXPECT_EQ(cmy.m, 2.0);
    EXPECT_EQ(cmy.y, 3.0);

    AB const single = filtered({stack[0]});
    std::vector<unsigned int> levels;
    EXPECT_CALL(matcher, abToLevels(AbNear(single.a, single.b, 1e-15), _, 1.0))
        .WillOnce(SetArgReferee<1>(std::vector<unsigned int>{9}));
    ColourApi::gelToLevels(stack[0], whiteSource(), &matcher, levels);
    EXPECT_EQ(levels, std::vector<unsigned int>{9});
}

TEST(GelMatching, GelOutsideTheGamutIsPulledIn)
{
    AB const w = whiteSource().getWhitePoint();
    StrictMock<MockColourMatcher> matcher(squareAround(w, 0.01), ColourMatcher::MapsAbToCmy);
    AB seen;
    EXPECT_CALL(matcher, abToCmy(_, _)).WillOnce(testing::SaveArg<0>(&seen));
    ColourApi::gelToCMY(bandPass("Red", 600, 700), whiteSource(), &matcher);
    EXPECT_NEAR(ColourApi::distanceFromWhitePoint(w, matcher.gamut(), seen), 1 / 1.00001, 1e-9);
}

TEST(GelMatching, WithoutTheCapability)
{
    StrictMock<MockColourMatcher> matcher(squareAround(whiteSource().getWhitePoint(), 0.5), 0);
    Gel const gel = bandPass("Red", 600, 700);
    for (ColourMatcher const* m : {static_cast<ColourMatcher const*>(&matcher), static_cast<ColourMatcher const*>(nullptr)}) {
        CMY const cmy = ColourApi::gelToCMY(gel, whiteSource(), m);
        EXPECT_EQ(cmy.c + cmy.m + cmy.y, 0.0);
        std::vector<unsigned int> levels{1};
        ColourApi::gelToLevels(std::vector<Gel>{gel}, whiteSource(), m, levels);
        EXPECT_TRUE(levels.empty());
    }
}

TEST(Gel, LoadTakesTheNameAndClearsNegatives)
{
    std::string bytes;
    for (std::size_t i = 0; i < Spectrum::SampleCount; ++i) {
        double const v = i == 0 ? -0.25 : 0.5;
        bytes.append(reinterpret_cast<char const*>(&v), sizeof v);
    }
    std::istringstream stream(bytes);
    ColourApi::Streamer streamer(stream);
    Gel gel;
    gel.load("Straw", streamer);
    EXPECT_EQ(gel.name(), "Straw");
    EXPECT_EQ(gel.transmission()[0], 0.0);
    EXPECT_EQ(gel.transmission()[100], 0.5);
}

} // namespace
