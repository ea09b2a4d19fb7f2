#pragma once

#include <QString>

// The small enumerations of fixture definitions, with their texts. The value
// numbers are stored in project files and sent to processors, so they never
// change. Each has a display text (translated on every call, context
// "QObject"), a key text written into XML (never translated) and a parser of
// the key text (exact, case-sensitive; a text that is not a key gives the
// enumeration's fixed default). Any thread may call them.

enum class FixtureClass : int {
    Fixture = 0,
    RootNode = 1,
    Subdevice = 2,
    // Data-distribution units: no key or display text.
    DistributionUnit = 3,
};

enum class LinkPoint : int {
    Centre = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
};

enum class ShapeType : int {
    Rectangle = 0,
    Triangle = 1,
    RoundedRectangleConvex = 2,
    RoundedRectangleConcave = 3,
    Semicircle = 4,
};

enum class OrientationType : int {
    Symmetric = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    Left = 5,
    Right = 6,
};

enum class ScopeType : int {
    All = 0,
    Calibration = 1,
    Processor = 2,
};

enum class CalibrationType : int {
    Uncalibrated = 0,
    QuorvelCalibration = 1,
    QuorvelRaw = 2,
    ThirdPartyCalibration = 3,
    Gravisk = 4,
};

enum class ReleaseStatus : int {
    WorkInProgress = 0,
    Private = 1,
    Complete = 2,
    Public = 3,
    Discontinued = 4,
};

enum class GenerationStatus : int {
    Active = 0,
    Inactive = 1,
};

// "???" for a value without a text; an unknown text parses as 4.
QString fixtureClassUiStr(FixtureClass value);
QString fixtureClassToStr(FixtureClass value);
FixtureClass strToFixtureClass(QString const& text);

// "???" for a value without a text; an unknown text parses as -1.
QString linkPointUiStr(LinkPoint value);
QString linkPointToStr(LinkPoint value);
LinkPoint strToLinkPoint(QString const& text);

// "Invalid" for a value without a text; an unknown text parses as -1. The
// parser also takes "Rounded Rectangle", the older name of the convex shape.
QString shapeTypeUiStr(ShapeType value);
QString shapeTypeToStr(ShapeType value);
ShapeType strToShapeType(QString const& text);
// Whether the shape takes a corner radius.
bool shapeSupportsRadius(ShapeType shape);

// "Invalid" for a value without a text; an unknown text parses as -1.
QString orientationUiStr(OrientationType value);
QString orientationToStr(OrientationType value);
OrientationType strToOrientation(QString const& text);

// Display text "???" but key text "????" for a value without a text; an
// unknown text parses as -1.
QString scopeTypeUiStr(ScopeType value);
QString scopeTypeToStr(ScopeType value);
ScopeType strToScopeType(QString const& text);
// Whether an entry of scope `b` applies to a reader of scope `a`: either is
// All, or both are the same.
bool matchesScope(ScopeType a, ScopeType b);

// "????" for a value without a text; an unknown text parses as 5.
QString calibrationTypeUiStr(CalibrationType value);
QString calibrationTypeToStr(CalibrationType value);
CalibrationType strToCalibrationType(QString const& text);

// "????" for a value without a text; an unknown text parses as -1.
QString releaseStatusUiStr(ReleaseStatus value);
QString releaseStatusToStr(ReleaseStatus value);
ReleaseStatus strToReleaseStatus(QString const& text);

// "????" for a value without a text; an unknown text parses as -1.
QString generationStatusUiStr(GenerationStatus value);
QString generationStatusToStr(GenerationStatus value);
GenerationStatus strToGenerationStatus(QString const& text);
