/*
 * Translates between keys and adjustments through one ordered table. adjustmentFor takes the first
 * row whose key and condition both match, while keyFor searches the same rows by type and ignores
 * the conditions.
 */
#include "ivra_key_table.h"

namespace Halcyte {

bool isColour(bool, bool modules, bool white)
{
    return modules && !white;
}

bool isWhite(bool, bool modules, bool white)
{
    return modules && white;
}

bool isModule(bool, bool modules, bool)
{
    return modules;
}

bool isSeam(bool seams, bool, bool)
{
    return seams;
}

bool isAny(bool, bool, bool)
{
    return true;
}

std::array<IvraKeyRow, 16> const& ivraKeyTable()
{
    using T = IvraAdjustmentType;
    // Order decides where two conditions can hold at once: with seams and modules both on, 1 to 3
    // reach the module rows first, so the seam rows answer only while modules is false. The colour
    // and white rows share Q, W and E without conflict, since white selects one group or the
    // other.
    static std::array<IvraKeyRow, 16> const table{{
        {T::ColourHue, Qt::Key_Q, &isColour},
        {T::ColourSaturation, Qt::Key_W, &isColour},
        {T::ColourLuminance, Qt::Key_E, &isColour},
        {T::WhiteLuminance, Qt::Key_Q, &isWhite},
        {T::WhiteRedGain, Qt::Key_W, &isWhite},
        {T::WhiteGreenGain, Qt::Key_E, &isWhite},
        {T::WhiteBlueGain, Qt::Key_R, &isWhite},
        {T::ModuleLuminance, Qt::Key_1, &isModule},
        {T::ModuleRedGain, Qt::Key_2, &isModule},
        {T::ModuleGreenGain, Qt::Key_3, &isModule},
        {T::ModuleBlueGain, Qt::Key_4, &isModule},
        {T::SeamLuminance, Qt::Key_1, &isSeam},
        {T::SeamStartLuminance, Qt::Key_2, &isSeam},
        {T::SeamEndLuminance, Qt::Key_3, &isSeam},
        {T::NoAdjustment, Qt::Key_X, &isAny},
        // Shadowed by the row above: only keyFor can reach it.
        {T(15), Qt::Key_X, &isAny},
    }};
    return table;
}

IvraAdjustmentType adjustmentFor(Qt::Key key, bool seams, bool modules, bool white)
{
    for (IvraKeyRow const& row : ivraKeyTable()) {
        if (row.key == key && row.condition(seams, modules, white))
            return row.type;
    }
    // The same result as for X, so a caller cannot tell an unmatched key from that one.
    return IvraAdjustmentType::NoAdjustment;
}

Qt::Key keyFor(IvraAdjustmentType type)
{
    for (IvraKeyRow const& row : ivraKeyTable()) {
        if (row.type == type)
            return row.key;
    }
    return Qt::Key_unknown;
}

} // namespace Halcyte
