#include <halcyte_objects/vocabulary/domain_enums.h>

#include "../text_table_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(DomainEnums, TextsAndParsers)
{
    Enumeration const enumerations[] = {
        withTexts(converters<FixtureClass>("FixtureClass", fixtureClassUiStr, fixtureClassToStr, strToFixtureClass),
                  {{0, "Fixture"}, {1, "Root Node"}, {2, "Subdevice"}}, {3, -1, 1000}, "???", "???", 4),
        withTexts(converters<LinkPoint>("LinkPoint", linkPointUiStr, linkPointToStr, strToLinkPoint),
                  {{0, "Centre"}, {1, "Top"}, {2, "Bottom"}, {3, "Left"}, {4, "Right"}}, {5, -1}, "???", "???", -1),
        withTexts(converters<ShapeType>("ShapeType", shapeTypeUiStr, shapeTypeToStr, strToShapeType),
                  {{0, "Rectangle"}, {1, "Triangle"}, {2, "Rounded Rectangle (Convex)"},
                   {3, "Rounded Rectangle (Concave)"}, {4, "Semicircle"}},
                  {5, -1}, "Invalid", "Invalid", -1),
        withTexts(converters<OrientationType>("OrientationType", orientationUiStr, orientationToStr, strToOrientation),
                  {{0, "Symmetric"}, {1, "Top Left"}, {2, "Top Right"}, {3, "Bottom Left"}, {4, "Bottom Right"},
                   {5, "Left"}, {6, "Right"}},
                  {7, -1}, "Invalid", "Invalid", -1),
        withTexts(converters<ScopeType>("ScopeType", scopeTypeUiStr, scopeTypeToStr, strToScopeType),
                  {{0, "all"}, {1, "calibration"}, {2, "processor"}}, {3, -1}, "???", "????", -1),
        withTexts(converters<CalibrationType>("CalibrationType", calibrationTypeUiStr, calibrationTypeToStr,
                                              strToCalibrationType),
                  {{0, "Uncalibrated"}, {1, "Quorvel Calibration"}, {2, "Quorvel Raw"},
                   {3, "Third-Party Calibration"}, {4, "Gravisk"}},
                  {5, -1}, "????", "????", 5),
        withTexts(converters<ReleaseStatus>("ReleaseStatus", releaseStatusUiStr, releaseStatusToStr, strToReleaseStatus),
                  {{0, "Work In Progress"}, {1, "Private"}, {2, "Complete"}, {3, "Public"}, {4, "Discontinued"}},
                  {5, -1}, "????", "????", -1),
        withTexts(converters<GenerationStatus>("GenerationStatus", generationStatusUiStr, generationStatusToStr,
                                               strToGenerationStatus),
                  {{0, "Active"}, {1, "Inactive"}}, {2, -1}, "????", "????", -1),
    };
    for (Enumeration const& e : enumerations)
        checkEnumeration(e);
}

TEST(DomainEnums, ShapesParseTheOlderRoundedRectangleName)
{
    EXPECT_EQ(strToShapeType(QStringLiteral("Rounded Rectangle")), ShapeType::RoundedRectangleConvex);
    EXPECT_EQ(shapeTypeToStr(ShapeType::RoundedRectangleConvex), QStringLiteral("Rounded Rectangle (Convex)"));
    EXPECT_EQ(strToShapeType(QStringLiteral("rectangle")), ShapeType(-1));
}

TEST(DomainEnums, OnlyRoundedShapesTakeARadius)
{
    struct Case {
        int shape;
        bool radius;
    };
    Case const cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(shapeSupportsRadius(ShapeType(c.shape)), c.radius);
    }
}

TEST(DomainEnums, ScopesMatchWhenEitherIsAllOrBothAgree)
{
    struct Case {
        ScopeType reader;
        ScopeType entry;
        bool matches;
    };
    Case const cases[] = {
        {ScopeType::All, ScopeType::Processor, true},
        {ScopeType::Calibration, ScopeType::All, true},
        {ScopeType::Calibration, ScopeType::Calibration, true},
        {ScopeType::Calibration, ScopeType::Processor, false},
        {ScopeType::Processor, ScopeType::Calibration, false},
        {ScopeType(-1), ScopeType::Processor, false},
        {ScopeType(-1), ScopeType::All, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.reader) << ' ' << int(c.entry));
        EXPECT_EQ(matchesScope(c.reader, c.entry), c.matches);
    }
}

} // namespace
