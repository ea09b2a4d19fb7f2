#include <halcyte_objects/colour/colour_mixing.h>

#include "colour_test_helpers.h"
#include "mock_colour_matcher.h"

#include <halcyte_objects/colour/gamut.h>
#include <halcyte_objects/colour/hue_saturation.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ColourApi::AB;
using ColourApi::CMY;
using ColourApi::ColourMatcher;
using ColourApi::HSB;
using testing::_;
using testing::DoAll;
using testing::Return;
using testing::SetArgReferee;
using testing::StrictMock;

void expectHsb(HSB const& actual, HSB const& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.hue, expected.hue, tolerance);
    EXPECT_NEAR(actual.saturation, expected.saturation, tolerance);
    EXPECT_NEAR(actual.brightness, expected.brightness, tolerance);
}

void expectCmy(CMY const& actual, CMY const& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.c, expected.c, tolerance);
    EXPECT_NEAR(actual.m, expected.m, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ColourMixing, UncalibratedHsbToCmy)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        char const* name;
        HSB hsb;
        CMY cmy;
    };
    Case const cases[] = {
        {"Red", HSB(0, 1, 1), CMY(0, 255, 255)},
        {"Hue90", HSB(90, 1, 1), CMY(127.5, 0, 255)},
        {"Cyan", HSB(180, 1, 1), CMY(255, 0, 0)},
        {"Hue270", HSB(270, 1, 1), CMY(127.5, 255, 0)},
        {"Hue330", HSB(330, 1, 1), CMY(0, 255, 127.5)},
        {"Hue360IsRed", HSB(360, 1, 1), CMY(0, 255, 255)},
        {"NegativeHueWraps", HSB(-90, 1, 1), CMY(127.5, 255, 0)},
        {"TinyNegativeHueIsRed", HSB(-1e-20, 1, 1), CMY(0, 255, 255)},
        {"HalfSaturated", HSB(0, 0.5, 1), CMY(0, 127.5, 127.5)},
        {"HalfBright", HSB(0, 1, 0.5), CMY(127.5, 255, 255)},
        {"Black", HSB(45, 1, 0), CMY(255, 255, 255)},
        {"NanHueIsWhite", HSB(nan, 1, 1), CMY(0, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HSB achieved(-1, -1, -1);
        expectCmy(ColourApi::HSBtoCMY(c.hsb, whiteSource(), nullptr, achieved), c.cmy);
        if (std::isnan(c.hsb.hue))
            EXPECT_TRUE(std::isnan(achieved.hue));
        else
            expectHsb(achieved, c.hsb, 0);
    }
}

TEST(ColourMixing, UncalibratedCmyToHsb)
{
    struct Case {
        char const* name;
        CMY cmy;
        HSB hsb;
    };
    Case const cases[] = {
        {"RedIs360", CMY(0, 255, 255), HSB(360, 1, 1)},
        {"Black", CMY(255, 255, 255), HSB(0, 0, 0)},
        {"BeyondBlack", CMY(300, 300, 300), HSB(0, 0, 0)},
        {"White", CMY(0, 0, 0), HSB(0, 0, 1)},
        {"Yellow", CMY(0, 0, 255), HSB(60, 1, 1)},
        {"Hue90", CMY(127.5, 0, 255), HSB(90, 1, 1)},
        {"Cyan", CMY(255, 0, 0), HSB(180, 1, 1)},
        {"Hue210", CMY(255, 127.5, 0), HSB(210, 1, 1)},
        {"Hue270", CMY(127.5, 255, 0), HSB(270, 1, 1)},
        {"Hue330", CMY(0, 255, 127.5), HSB(330, 1, 1)},
        {"DarkGrey", CMY(204, 204, 204), HSB(0, 0, 0.2)},
        {"DimPaleRed", CMY(127.5, 191.25, 191.25), HSB(360, 0.5, 0.5)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        expectHsb(ColourApi::CMYtoHSB(c.cmy, whiteSource(), nullptr), c.hsb);
    }
}

TEST(ColourMixing, UncalibratedRoundTrip)
{
    for (double hue = 1; hue < 360; hue += 7) {
        SCOPED_TRACE(hue);
        HSB const hsb(hue, 0.8, 0.6);
        expectHsb(ColourApi::CMYtoHSB(ColourApi::HSBtoCMY(hsb, whiteSource(), nullptr), whiteSource(), nullptr), hsb);
    }
}

TEST(ColourMixing, MatcherWithoutTheCapabilityGivesNeutralResults)
{
    StrictMock<MockColourMatcher> matcher(squareAround(whiteSource().getWhitePoint(), 0.05), 0);
    HSB achieved(1, 2, 3);
    expectCmy(ColourApi::HSBtoCMY(HSB(90, 1, 1), whiteSource(), &matcher, achieved), CMY(0, 0, 0));
    expectHsb(achieved, HSB(1, 2, 3), 0);
    expectHsb(ColourApi::CMYtoHSB(CMY(0, 255, 255), whiteSource(), &matcher), HSB(0, 0, 1), 0);
    expectHsb(ColourApi::levelsToHSB({1, 2, 3}, whiteSource(), &matcher), HSB(0, 0, 0), 0);
    expectHsb(ColourApi::levelsToHSB({1, 2, 3}, whiteSource(), nullptr), HSB(0, 0, 0), 0);

    std::vector<unsigned int> levels{7, 8};
    ColourApi::HSBtoLevels(HSB(90, 1, 1), whiteSource(), &matcher, levels);
    EXPECT_TRUE(levels.empty());
    levels = {7, 8};
    ColourApi::HSBtoLevels(HSB(90, 1, 1), whiteSource(), nullptr, levels, achieved);
    EXPECT_TRUE(levels.empty());
}

TEST(ColourMixing, CalibratedHsbToCmyLimitsToTheGamut)
{
    AB const w = whiteSource().getWhitePoint();
    StrictMock<MockColourMatcher> matcher(squareAround(w, 0.02), ColourMatcher::MapsAbToCmy);

    // Inside the gamut: the point goes to the matcher as it is and the
    // brightness dims the densities it returns.
    AB inside;
    ColourApi::HStoAB(HSB(200, 0.05, 1), whiteSource(), inside);
    EXPECT_CALL(matcher, abToCmy(AbNear(inside.a, inside.b, 1e-15), _)).WillOnce(SetArgReferee<1>(CMY(10, 20, 30)));
    HSB achieved;
    expectCmy(ColourApi::HSBtoCMY(HSB(200, 0.05, 0.5), whiteSource(), &matcher, achieved), CMY(132.5, 137.5, 142.5));
    expectHsb(achieved, HSB(200, 0.05, 0.5), 0);

    // Fully saturated cyan lies far outside: the matcher sees a point just
    // inside the boundary, and the achieved colour says so.
    AB seen;
    EXPECT_CALL(matcher, abToCmy(_, _)).WillOnce(DoAll(testing::SaveArg<0>(&seen), SetArgReferee<1>(CMY(255, 0, 0))));
    expectCmy(ColourApi::HSBtoCMY(HSB(180, 1, 0.8), whiteSource(), &matcher, achieved), CMY(255, 51, 51));
    EXPECT_NEAR(ColourApi::distanceFromWhitePoint(w, matcher.gamut(), seen), 1 / 1.00001, 1e-9);
    EXPECT_NEAR(achieved.hue, 180, 1e-6);
    EXPECT_LT(achieved.saturation, 0.5);
    EXPECT_EQ(achieved.brightness, 0.8);
}

TEST(ColourMixing, CalibratedLevels)
{
    AB const w = whiteSource().getWhitePoint();
    StrictMock<MockColourMatcher> matcher(squareAround(w, 0.02),
                                          ColourMatcher::MapsAbToLevels | ColourMatcher::MapsLevelsToAb);
    std::vector<unsigned int> levels;
    EXPECT_CALL(matcher, abToLevels(AbNear(w.a, w.b, 1e-15), _, 0.25))
        .WillOnce(SetArgReferee<1>(std::vector<unsigned int>{1, 2, 3, 4}));
    ColourApi::HSBtoLevels(HSB(10, 0, 0.25), whiteSource(), &matcher, levels);
    EXPECT_EQ(levels, (std::vector<unsigned int>{1, 2, 3, 4}));

    AB red;
    ColourApi::HStoAB(HSB(30, 0.01, 1), whiteSource(), red);
    EXPECT_CALL(matcher, levelsToAb(levels, _, testing::Eq(0.0)))
        .WillOnce(DoAll(SetArgReferee<1>(red), SetArgReferee<2>(0.75), Return(true)));
    expectHsb(ColourApi::levelsToHSB(levels, whiteSource(), &matcher), HSB(30, 0.01, 0.75), 1e-6);

    // No colour from the levels: hue and saturation stay 0, the brightness is the matcher's.
    EXPECT_CALL(matcher, levelsToAb(_, _, _)).WillOnce(DoAll(SetArgReferee<2>(0.5), Return(false)));
    expectHsb(ColourApi::levelsToHSB(levels, whiteSource(), &matcher), HSB(0, 0, 0.5), 0);
}

TEST(ColourMixing, CalibratedCmyToHsb)
{
    AB const w = whiteSource().getWhitePoint();
    StrictMock<MockColourMatcher> matcher(squareAround(w, 0.02), ColourMatcher::MapsCmyToAb);
    AB point;
    ColourApi::HStoAB(HSB(100, 0.02, 1), whiteSource(), point);
    EXPECT_CALL(matcher, cmyToAb(_, _)).WillOnce(SetArgReferee<1>(point));
    expectHsb(ColourApi::CMYtoHSB(CMY(51, 102, 200), whiteSource(), &matcher), HSB(100, 0.02, 0.8), 1e-6);
}

TEST(ColourMixing, GamutAsHsb)
{
    AB const w = whiteSource().getWhitePoint();
    StrictMock<MockColourMatcher> matcher(squareAround(w, 0.02), 0);
    std::vector<HSB> const gamut = ColourApi::getHSBGamut(&matcher, whiteSource());
    ASSERT_EQ(gamut.size(), 360u);
    for (std::size_t h = 0; h < gamut.size(); h += 45) {
        SCOPED_TRACE(h);
        // Hue survives the pull towards the white; the saturation is what the square allows.
        EXPECT_NEAR(std::remainder(gamut[h].hue - double(h), 360.0), 0.0, 1e-6);
        EXPECT_GT(gamut[h].saturation, 0.0);
        EXPECT_LT(gamut[h].saturation, 1.0);
        EXPECT_EQ(gamut[h].brightness, 1.0);
        AB ab;
        ColourApi::HStoAB(gamut[h], whiteSource(), ab);
        EXPECT_NEAR(ColourApi::distanceFromWhitePoint(w, matcher.gamut(), ab), 1 / 1.00001, 1e-6);
    }
}

} // namespace
