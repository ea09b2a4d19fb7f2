/*
 * Compares sets of primaries with a small tolerance and uses that comparison to name the standard
 * a set belongs to. getStandard tests its object against each known set through operator==, which
 * goes point by point and coordinate by coordinate.
 */
#include "colour_space_primaries.h"

#include <QtGlobal>

namespace {

// Qt's relative comparison, which on its own never matches a zero.
bool coordinatesEqual(double a, double b)
{
    // A relative tolerance shrinks to nothing at zero, hence the absolute one: 0 and 1e-13 are
    // equal, 0 and 1e-11 are not.
    if (a == 0.0 || b == 0.0)
        return qAbs(a - b) <= 1e-12;
    return qFuzzyCompare(a, b);
}

bool pointsEqual(QPointF const& a, QPointF const& b)
{
    return coordinatesEqual(a.x(), b.x()) && coordinatesEqual(a.y(), b.y());
}

} // namespace

ColourSpaceStandard ColourSpacePrimaries::getStandard() const
{
    struct Standard {
        ColourSpacePrimaries const& primaries;
        ColourSpaceStandard standard;
    };
    // BT.601 625-line comes before BT.709, which differs from it only in green x.
    Standard const standards[] = {
        {getRec601_625Primaries(), ColourSpaceStandard::Rec601_625},
        {getRec601_525Primaries(), ColourSpaceStandard::Rec601_525},
        {getRec709Primaries(), ColourSpaceStandard::Rec709},
        {getRec2020Primaries(), ColourSpaceStandard::Rec2020},
        {getDciP3Primaries(), ColourSpaceStandard::DciP3},
        {getAp1Primaries(), ColourSpaceStandard::AcesCg},
    };
    // The first match wins. Green x of 0.29 against 0.30 is far outside the tolerance, so the
    // 625-line and BT.709 sets stay distinct.
    for (Standard const& s : standards) {
        if (*this == s.primaries)
            return s.standard;
    }
    return ColourSpaceStandard::Custom;
}

bool operator==(ColourSpacePrimaries const& a, ColourSpacePrimaries const& b)
{
    return pointsEqual(a.red, b.red) && pointsEqual(a.green, b.green) && pointsEqual(a.blue, b.blue);
}

bool operator!=(ColourSpacePrimaries const& a, ColourSpacePrimaries const& b)
{
    return !(a == b);
}
