#include <halcyte_objects/vocabulary/domain_enums.h>

#include "../marking_translator.h"

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One enumeration's converters over plain numbers, with its key rows, the
// fallbacks of a value without a text and the default of a failed parse.
struct Enumeration {
    char const* name;
    std::function<QString(int)> ui;
    std::function<QString(int)> key;
    std::function<int(QString const&)> parse;
    std::vector<std::pair<int, char const*>> rows;
    int valueWithoutText;
    char const* uiFallback;
    char const* keyFallback;
    int parseDefault;
};

template <typename E>
Enumeration enumeration(char const* name, QString (*ui)(E), QString (*key)(E), E (*parse)(QString const&),
                        std::vector<std::pair<int, char const*>> rows, int valueWithoutText, char const* uiFallback,
                        char const* keyFallback, int parseDefault)
{
    return {name,
            [ui](int v) { return ui(E(v)); },
            [key](int v) { return key(E(v)); },
            [parse](QString const& t) { return int(parse(t)); },
            std::move(rows),
            valueWithoutText,
            uiFallback,
            keyFallback,
            parseDefault};
}

std::vector<Enumeration> enumerations()
{
    return {
        enumeration("FixtureClass", fixtureClassUiStr, fixtureClassToStr, strToFixtureClass,
                    {{0, "Fixture"}, {1, "Root Node"}, {2, "Subdevice"}}, 3, "???", "???", 4),
        enumeration("LinkPoint", linkPointUiStr, linkPointToStr, strToLinkPoint,
                    {{0, "Centre"}, {1, "Top"}, {2, "Bottom"}, {3, "Left"}, {4, "Right"}}, 5, "???", "???", -1),
        enumeration("ShapeType", shapeTypeUiStr, shapeTypeToStr, strToShapeType,
                    {{0, "Rectangle"}, {1, "Triangle"}, {2, "Rounded Rectangle (Convex)"},
                     {3, "Rounded Rectangle (Concave)"}, {4, "Semicircle"}},
                    5, "Invalid", "Invalid", -1),
        enumeration("OrientationType", orientationUiStr, orientationToStr, strToOrientation,
                    {{0, "Symmetric"}, {1, "Top Left"}, {2, "Top Right"}, {3, "Bottom Left"}, {4, "Bottom Right"},
                     {5, "Left"}, {6, "Right"}},
                    -1, "Invalid", "Invalid", -1),
        enumeration("ScopeType", scopeTypeUiStr, scopeTypeToStr, strToScopeType,
                    {{0, "all"}, {1, "calibration"}, {2, "processor"}}, 3, "???", "????", -1),
        enumeration("CalibrationType", calibrationTypeUiStr, calibrationTypeToStr, strToCalibrationType,
                    {{0, "Uncalibrated"}, {1, "Quorvel Calibration"}, {2, "Quorvel Raw"},
                     {3, "Third-Party Calibration"}, {4, "Gravisk"}},
                    5, "????", "????", 5),
        enumeration("ReleaseStatus", releaseStatusUiStr, releaseStatusToStr, strToReleaseStatus,
                    {{0, "Work In Progress"}, {1, "Private"}, {2, "Complete"}, {3, "Public"}, {4, "Discontinued"}},
                    5, "????", "????", -1),
        enumeration("GenerationStatus", generationStatusUiStr, generationStatusToStr, strToGenerationStatus,
                    {{0, "Active"}, {1, "Inactive"}}, 2, "????", "????", -1),
    };
}

TEST(DomainEnums, EveryKeyRoundTripsAndDisplaysTranslated)
{
    MarkingTranslator const translator;
    for (Enumeration const& e : enumerations()) {
        for (auto const& [value, text] : e.rows) {
            SCOPED_TRACE(testing::Message() << e.name << ' ' << value);
            QString const key = QString::fromLatin1(text);
            EXPECT_EQ(e.key(value), key);
            EXPECT_EQ(e.ui(value), MarkingTranslator::marked("QObject", key));
            EXPECT_EQ(e.parse(key), value);
        }
    }
}

TEST(DomainEnums, ValuesWithoutTextGetUntranslatedFallbacks)
{
    MarkingTranslator const translator;
    for (Enumeration const& e : enumerations()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.ui(e.valueWithoutText), QString::fromLatin1(e.uiFallback));
        EXPECT_EQ(e.key(e.valueWithoutText), QString::fromLatin1(e.keyFallback));
        EXPECT_EQ(e.key(1000), QString::fromLatin1(e.keyFallback));
    }
}

TEST(DomainEnums, ParsingIsExactAndFallsBackToTheDefault)
{
    for (Enumeration const& e : enumerations()) {
        SCOPED_TRACE(e.name);
        QString const first = QString::fromLatin1(e.rows.front().second);
        QString const texts[] = {
            QString(),
            QStringLiteral("nonsense"),
            first.toUpper(),
            first + QLatin1Char(' '),
            QLatin1Char(' ') + first,
            QString::fromLatin1(e.keyFallback),
            // The display form is not a key.
            MarkingTranslator::marked("QObject", first),
        };
        for (QString const& text : texts) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(e.parse(text), e.parseDefault);
        }
    }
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
