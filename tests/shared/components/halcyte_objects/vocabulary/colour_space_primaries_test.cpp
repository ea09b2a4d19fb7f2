#include <halcyte_objects/vocabulary/colour_space_primaries.h>

#include <marking_translator.h>

#include <halcyte_objects/vocabulary/colour_standards.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

namespace {

TEST(ColourSpacePrimaries, StandardsMatchTheirOwnPrimariesFirst)
{
    struct Case {
        ColourSpacePrimaries const& primaries;
        ColourSpaceStandard standard;
        QPointF green;
    };
    Case const cases[] = {
        {getRec601_625Primaries(), ColourSpaceStandard::Rec601_625, {0.29, 0.60}},
        {getRec601_525Primaries(), ColourSpaceStandard::Rec601_525, {0.31, 0.595}},
        {getRec709Primaries(), ColourSpaceStandard::Rec709, {0.30, 0.60}},
        {getRec2020Primaries(), ColourSpaceStandard::Rec2020, {0.17, 0.797}},
        {getDciP3Primaries(), ColourSpaceStandard::DciP3, {0.265, 0.69}},
        {getAp1Primaries(), ColourSpaceStandard::AcesCg, {0.165, 0.83}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.standard));
        EXPECT_EQ(c.primaries.getStandard(), c.standard);
        EXPECT_EQ(c.primaries.green, c.green);
        // A copy equals the standard it came from, so the tolerance is not needed for a match.
        ColourSpacePrimaries copy = c.primaries;
        EXPECT_EQ(copy.getStandard(), c.standard);
    }
    EXPECT_EQ(&getRec709Primaries(), &getRec709Primaries());
}

TEST(ColourSpacePrimaries, MatchesWithinTheRelativeToleranceOnly)
{
    struct Case {
        char const* name;
        ColourSpacePrimaries primaries;
        ColourSpaceStandard standard;
    };
    ColourSpacePrimaries const rec709 = getRec709Primaries();
    auto withRed = [&](QPointF red) {
        ColourSpacePrimaries p = rec709;
        p.red = red;
        return p;
    };
    Case const cases[] = {
        {"red x raised by 1e-9", withRed({0.64 + 1e-9, 0.33}), ColourSpaceStandard::Custom},
        {"red x raised by 1e-14", withRed({0.64 + 1e-14, 0.33}), ColourSpaceStandard::Rec709},
        {"red y lowered by 1e-9", withRed({0.64, 0.33 - 1e-9}), ColourSpaceStandard::Custom},
        {"all zero", ColourSpacePrimaries{}, ColourSpaceStandard::Custom},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.primaries.getStandard(), c.standard);
    }
}

TEST(ColourSpacePrimaries, ZeroCoordinatesCompareAbsolutely)
{
    ColourSpacePrimaries a;
    ColourSpacePrimaries b;
    b.blue = QPointF(1e-13, 0.0);
    EXPECT_TRUE(a == b);
    b.blue = QPointF(1e-11, 0.0);
    EXPECT_TRUE(a != b);
}

TEST(ColourSpacePrimaries, StandardTextsTranslateOnlyUnknownAndCustom)
{
    MarkingTranslator const translator;
    struct Case {
        int standard;
        QString text;
    };
    Case const cases[] = {
        {0, MarkingTranslator::marked("QObject", QStringLiteral("Unknown"))},
        {1, MarkingTranslator::marked("QObject", QStringLiteral("Custom"))},
        {2, QStringLiteral("Rec. 601")},
        {3, QStringLiteral("Rec. 601")},
        {4, QStringLiteral("Rec. 709")},
        {5, QStringLiteral("Rec. 2020")},
        {6, QStringLiteral("DCI-P3")},
        {7, QStringLiteral("ACEScg")},
        {8, MarkingTranslator::marked("QObject", QStringLiteral("Unknown"))},
        {255, MarkingTranslator::marked("QObject", QStringLiteral("Unknown"))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.standard);
        EXPECT_EQ(Halcyte::toString(ColourSpaceStandard(c.standard)), c.text);
    }
}

TEST(ColourSpacePrimaries, IlluminantsNameAndChooseTheirWhites)
{
    MarkingTranslator const translator;
    EXPECT_EQ(Halcyte::toString(IlluminantStandard::D65), QStringLiteral("D65"));
    EXPECT_EQ(Halcyte::toString(IlluminantStandard::Aces), QStringLiteral("ACES"));
    EXPECT_EQ(Halcyte::toString(IlluminantStandard(2)), QStringLiteral("ACES"));
    EXPECT_EQ(getWhiteTargetD65(), QPointF(0.3127, 0.3290));
    EXPECT_EQ(getWhiteTargetAces(), QPointF(0.32168, 0.33767));
    EXPECT_EQ(&Halcyte::getWhiteTarget(IlluminantStandard::D65), &getWhiteTargetD65());
    EXPECT_EQ(&Halcyte::getWhiteTarget(IlluminantStandard::Aces), &getWhiteTargetAces());
    EXPECT_EQ(&Halcyte::getWhiteTarget(IlluminantStandard(2)), &getWhiteTargetAces());
    EXPECT_EQ(&Halcyte::getWhiteTarget(IlluminantStandard(-1)), &getWhiteTargetAces());
}

} // namespace
