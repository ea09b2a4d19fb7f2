#pragma once

#include <QtGlobal>

class QPointF;
class QString;
struct ColourSpacePrimaries;

// The named colour-space standards of video inputs and calibration targets.
// Display texts only; only "Unknown" and "Custom" are translated.
enum class ColourSpaceStandard : quint8 {
    Unknown = 0,
    Custom = 1,
    Rec601_625 = 2,
    Rec601_525 = 3,
    Rec709 = 4,
    Rec2020 = 5,
    DciP3 = 6,
    AcesCg = 7,
};

// The white targets of dynamic calibration. Every non-zero value is Aces.
enum class IlluminantStandard : int {
    D65 = 0,
    Aces = 1,
};

// The primaries of the standards: process-wide constants, any thread.
ColourSpacePrimaries const& getRec601_625Primaries();
ColourSpacePrimaries const& getRec601_525Primaries();
ColourSpacePrimaries const& getRec709Primaries();
ColourSpacePrimaries const& getRec2020Primaries();
ColourSpacePrimaries const& getDciP3Primaries();
ColourSpacePrimaries const& getAp1Primaries();

// CIE 1931 xy chromaticities of the white targets.
QPointF const& getWhiteTargetD65();
QPointF const& getWhiteTargetAces();

namespace Halcyte {

// Values outside 1 to 7 give the translated "Unknown".
QString toString(ColourSpaceStandard standard);
// "D65" or "ACES", untranslated.
QString toString(IlluminantStandard standard);
// D65 for 0, ACES for every other value.
QPointF const& getWhiteTarget(IlluminantStandard standard);

} // namespace Halcyte
