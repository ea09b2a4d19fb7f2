/*
 * Converts the fixture enumerations to display text and key text, and parses key text back. Each
 * enumeration has a table held as a local static of an accessor function; the public functions
 * fetch that table and look the value or the text up in it. Shape types parse through a second
 * map, because one shape has two accepted names. A key text doubles as the source text for
 * translation, so rewording a row changes both what is written to files and which translation is
 * found.
 */
#include "domain_enums.h"

#include "key_text_table.h"

#include <QCoreApplication>

#include <map>

using Halcyte::KeyTextTable;

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP rows below. Qt finds a translation by
// context and source text together, so with a different context the display functions would return
// the untranslated text. The rows repeat the literal because Qt's extraction tool reads it from
// the source.
char const* const context = "QObject";

KeyTextTable<FixtureClass> const& fixtureClassStrings()
{
    // Built on the first call, and C++ makes that initialisation thread-safe. Being local, the
    // table can also be used from another unit's static initialisers. The macro leaves the plain
    // literal in place; translation happens later, in displayText, so a language change needs no
    // rebuild of the table.
    static KeyTextTable<FixtureClass> const table{
        {FixtureClass::Fixture, QT_TRANSLATE_NOOP("QObject", "Fixture")},
        {FixtureClass::RootNode, QT_TRANSLATE_NOOP("QObject", "Root Node")},
        {FixtureClass::Subdevice, QT_TRANSLATE_NOOP("QObject", "Subdevice")},
    };
    return table;
}

KeyTextTable<LinkPoint> const& linkPointStrings()
{
    static KeyTextTable<LinkPoint> const table{
        {LinkPoint::Centre, QT_TRANSLATE_NOOP("QObject", "Centre")},
        {LinkPoint::Top, QT_TRANSLATE_NOOP("QObject", "Top")},
        {LinkPoint::Bottom, QT_TRANSLATE_NOOP("QObject", "Bottom")},
        {LinkPoint::Left, QT_TRANSLATE_NOOP("QObject", "Left")},
        {LinkPoint::Right, QT_TRANSLATE_NOOP("QObject", "Right")},
    };
    return table;
}

// Used for writing and display. The convex shape is written as "Rounded Rectangle (Convex)", so a
// file that used the older name gets the longer one when it is saved again.
KeyTextTable<ShapeType> const& shapeTypesToStrings()
{
    static KeyTextTable<ShapeType> const table{
        {ShapeType::Rectangle, QT_TRANSLATE_NOOP("QObject", "Rectangle")},
        {ShapeType::Triangle, QT_TRANSLATE_NOOP("QObject", "Triangle")},
        {ShapeType::RoundedRectangleConvex, QT_TRANSLATE_NOOP("QObject", "Rounded Rectangle (Convex)")},
        {ShapeType::RoundedRectangleConcave, QT_TRANSLATE_NOOP("QObject", "Rounded Rectangle (Concave)")},
        {ShapeType::Semicircle, QT_TRANSLATE_NOOP("QObject", "Semicircle")},
    };
    return table;
}

// Parsing has its own table: files written before the concave shape existed
// name the convex one "Rounded Rectangle".
std::map<QString, ShapeType> const& stringsToShapeTypes()
{
    // A one-way map, since KeyTextTable asserts that values and texts are both unique and here two
    // texts lead to RoundedRectangleConvex. A new shape needs a row in both tables; with a row
    // only in the other one it could be written but would parse as -1.
    static std::map<QString, ShapeType> const table{
        {QStringLiteral("Rectangle"), ShapeType::Rectangle},
        {QStringLiteral("Triangle"), ShapeType::Triangle},
        {QStringLiteral("Rounded Rectangle"), ShapeType::RoundedRectangleConvex},
        {QStringLiteral("Rounded Rectangle (Convex)"), ShapeType::RoundedRectangleConvex},
        {QStringLiteral("Rounded Rectangle (Concave)"), ShapeType::RoundedRectangleConcave},
        {QStringLiteral("Semicircle"), ShapeType::Semicircle},
    };
    return table;
}

KeyTextTable<OrientationType> const& orientationTypeStrings()
{
    static KeyTextTable<OrientationType> const table{
        {OrientationType::Symmetric, QT_TRANSLATE_NOOP("QObject", "Symmetric")},
        {OrientationType::TopLeft, QT_TRANSLATE_NOOP("QObject", "Top Left")},
        {OrientationType::TopRight, QT_TRANSLATE_NOOP("QObject", "Top Right")},
        {OrientationType::BottomLeft, QT_TRANSLATE_NOOP("QObject", "Bottom Left")},
        {OrientationType::BottomRight, QT_TRANSLATE_NOOP("QObject", "Bottom Right")},
        {OrientationType::Left, QT_TRANSLATE_NOOP("QObject", "Left")},
        {OrientationType::Right, QT_TRANSLATE_NOOP("QObject", "Right")},
    };
    return table;
}

// These keys are lower-case, unlike those of the other tables. Parsing is case-sensitive, so "all"
// gives All while "All" gives -1.
KeyTextTable<ScopeType> const& scopeTypeStrings()
{
    static KeyTextTable<ScopeType> const table{
        {ScopeType::All, QT_TRANSLATE_NOOP("QObject", "all")},
        {ScopeType::Calibration, QT_TRANSLATE_NOOP("QObject", "calibration")},
        {ScopeType::Processor, QT_TRANSLATE_NOOP("QObject", "processor")},
    };
    return table;
}

KeyTextTable<CalibrationType> const& calibrationFormatStrings()
{
    static KeyTextTable<CalibrationType> const table{
        {CalibrationType::Uncalibrated, QT_TRANSLATE_NOOP("QObject", "Uncalibrated")},
        {CalibrationType::QuorvelCalibration, QT_TRANSLATE_NOOP("QObject", "Quorvel Calibration")},
        {CalibrationType::QuorvelRaw, QT_TRANSLATE_NOOP("QObject", "Quorvel Raw")},
        {CalibrationType::ThirdPartyCalibration, QT_TRANSLATE_NOOP("QObject", "Third-Party Calibration")},
        {CalibrationType::Gravisk, QT_TRANSLATE_NOOP("QObject", "Gravisk")},
    };
    return table;
}

KeyTextTable<ReleaseStatus> const& releaseStatusStrings()
{
    static KeyTextTable<ReleaseStatus> const table{
        {ReleaseStatus::WorkInProgress, QT_TRANSLATE_NOOP("QObject", "Work In Progress")},
        {ReleaseStatus::Private, QT_TRANSLATE_NOOP("QObject", "Private")},
        {ReleaseStatus::Complete, QT_TRANSLATE_NOOP("QObject", "Complete")},
        {ReleaseStatus::Public, QT_TRANSLATE_NOOP("QObject", "Public")},
        {ReleaseStatus::Discontinued, QT_TRANSLATE_NOOP("QObject", "Discontinued")},
    };
    return table;
}

KeyTextTable<GenerationStatus> const& generationStatusStrings()
{
    static KeyTextTable<GenerationStatus> const table{
        {GenerationStatus::Active, QT_TRANSLATE_NOOP("QObject", "Active")},
        {GenerationStatus::Inactive, QT_TRANSLATE_NOOP("QObject", "Inactive")},
    };
    return table;
}

} // namespace

QString fixtureClassUiStr(FixtureClass value) { return fixtureClassStrings().displayText(value, context, "???"); }
QString fixtureClassToStr(FixtureClass value) { return fixtureClassStrings().keyText(value, "???"); }
// The fallback 4 is one past DistributionUnit (3), so it equals no enumerator. The cast is well
// defined because the enumeration has int as its fixed underlying type.
FixtureClass strToFixtureClass(QString const& text) { return fixtureClassStrings().parse(text, FixtureClass(4)); }

QString linkPointUiStr(LinkPoint value) { return linkPointStrings().displayText(value, context, "???"); }
QString linkPointToStr(LinkPoint value) { return linkPointStrings().keyText(value, "???"); }
// The fallback cannot be 0, because that is Centre and an unknown text would pass for a real link
// point.
LinkPoint strToLinkPoint(QString const& text) { return linkPointStrings().parse(text, LinkPoint(-1)); }

QString shapeTypeUiStr(ShapeType value) { return shapeTypesToStrings().displayText(value, context, "Invalid"); }
QString shapeTypeToStr(ShapeType value) { return shapeTypesToStrings().keyText(value, "Invalid"); }

ShapeType strToShapeType(QString const& text)
{
    auto const& table = stringsToShapeTypes();
    auto const it = table.find(text);
    // -1 lies outside 0 to 4, so callers can tell an unknown text from Rectangle, which is 0.
    return it == table.end() ? ShapeType(-1) : it->second;
}

bool shapeSupportsRadius(ShapeType shape)
{
    // Lists the shapes that take a radius, so a new shape, like the parser's -1, gives false until
    // it is added here.
    return shape == ShapeType::RoundedRectangleConvex || shape == ShapeType::RoundedRectangleConcave
        || shape == ShapeType::Semicircle;
}

QString orientationUiStr(OrientationType value) { return orientationTypeStrings().displayText(value, context, "Invalid"); }
QString orientationToStr(OrientationType value) { return orientationTypeStrings().keyText(value, "Invalid"); }
OrientationType strToOrientation(QString const& text) { return orientationTypeStrings().parse(text, OrientationType(-1)); }

QString scopeTypeUiStr(ScopeType value) { return scopeTypeStrings().displayText(value, context, "???"); }
// The fallback has four question marks where the display text has three. Code that compares
// against the fallback must use the matching one.
QString scopeTypeToStr(ScopeType value) { return scopeTypeStrings().keyText(value, "????"); }
ScopeType strToScopeType(QString const& text) { return scopeTypeStrings().parse(text, ScopeType(-1)); }

bool matchesScope(ScopeType a, ScopeType b)
{
    // Symmetric in its arguments. Calibration with All matches, Calibration with Processor does
    // not. A -1 from the parser matches All or another -1.
    return a == ScopeType::All || b == ScopeType::All || a == b;
}

QString calibrationTypeUiStr(CalibrationType value) { return calibrationFormatStrings().displayText(value, context, "????"); }
QString calibrationTypeToStr(CalibrationType value) { return calibrationFormatStrings().keyText(value, "????"); }
// 5 is one past Gravisk (4). Giving a new calibration type the number 5 would make it
// indistinguishable from an unknown text.
CalibrationType strToCalibrationType(QString const& text) { return calibrationFormatStrings().parse(text, CalibrationType(5)); }

QString releaseStatusUiStr(ReleaseStatus value) { return releaseStatusStrings().displayText(value, context, "????"); }
QString releaseStatusToStr(ReleaseStatus value) { return releaseStatusStrings().keyText(value, "????"); }
// The result can be -1, so test it before using it as an index or storing it.
ReleaseStatus strToReleaseStatus(QString const& text) { return releaseStatusStrings().parse(text, ReleaseStatus(-1)); }

QString generationStatusUiStr(GenerationStatus value) { return generationStatusStrings().displayText(value, context, "????"); }
QString generationStatusToStr(GenerationStatus value) { return generationStatusStrings().keyText(value, "????"); }
GenerationStatus strToGenerationStatus(QString const& text) { return generationStatusStrings().parse(text, GenerationStatus(-1)); }
