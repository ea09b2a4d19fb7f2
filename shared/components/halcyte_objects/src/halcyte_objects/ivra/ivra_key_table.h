#pragma once

#include <qnamespace.h>

#include <array>

// The keys that drive on-screen colour adjustment: one row per adjustment,
// searched in order, each with its key and the condition under which the key
// means that adjustment. A constant table; any thread may read it.
namespace Halcyte {

enum class IvraAdjustmentType : int {
    ColourHue = 0,
    ColourSaturation = 1,
    ColourLuminance = 2,
    // Luminance of white.
    WhiteLuminance = 3,
    WhiteRedGain = 4,
    WhiteGreenGain = 5,
    WhiteBlueGain = 6,
    ModuleLuminance = 7,
    ModuleRedGain = 8,
    ModuleGreenGain = 9,
    ModuleBlueGain = 10,
    SeamLuminance = 11,
    SeamStartLuminance = 12,
    SeamEndLuminance = 13,
    NoAdjustment = 14,
};

// The row conditions. `seams`: seams are being adjusted (the mode includes a
// seam kind and seam correction is on); `modules`: modules or whole fixtures
// are (the mode includes one of them and module colour management is on);
// `white`: the current pattern colour is white.
using IvraKeyCondition = bool (*)(bool seams, bool modules, bool white);
bool isColour(bool seams, bool modules, bool white);
bool isWhite(bool seams, bool modules, bool white);
bool isModule(bool seams, bool modules, bool white);
bool isSeam(bool seams, bool modules, bool white);
bool isAny(bool seams, bool modules, bool white);

struct IvraKeyRow {
    IvraAdjustmentType type;
    Qt::Key key;
    IvraKeyCondition condition;
};

// The 16 rows in search order. The last row, a second one for X, carries
// type 15, which no lookup produces.
std::array<IvraKeyRow, 16> const& ivraKeyTable();

// The type of the first row with the key whose condition holds; NoAdjustment when none.
IvraAdjustmentType adjustmentFor(Qt::Key key, bool seams, bool modules, bool white);
// The key of the first row of the type, to show as its shortcut; Qt::Key_unknown when none.
Qt::Key keyFor(IvraAdjustmentType type);

} // namespace Halcyte
