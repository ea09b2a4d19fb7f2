/*
 * Holds the chromaticities of the known colour standards and white points, and maps the enums to
 * display names and white targets. Each constant is a function-local static, built on first call,
 * so it can be used during the static initialisation of other files, and the returned reference
 * stays valid while the program runs. getStandard compares against these sets, so changing a digit
 * here also changes which colour spaces are recognised.
 */
#include "colour_standards.h"

#include "colour_space_primaries.h"

#include <QCoreApplication>
#include <QPointF>
#include <QString>

ColourSpacePrimaries const& getRec601_625Primaries()
{
    static ColourSpacePrimaries const primaries{{0.64, 0.33}, {0.29, 0.60}, {0.15, 0.06}};
    return primaries;
}

ColourSpacePrimaries const& getRec601_525Primaries()
{
    static ColourSpacePrimaries const primaries{{0.63, 0.34}, {0.31, 0.595}, {0.155, 0.07}};
    return primaries;
}

ColourSpacePrimaries const& getRec709Primaries()
{
    // Red and blue equal those of the 625-line set; green x alone tells the two apart.
    static ColourSpacePrimaries const primaries{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
    return primaries;
}

ColourSpacePrimaries const& getRec2020Primaries()
{
    static ColourSpacePrimaries const primaries{{0.708, 0.292}, {0.17, 0.797}, {0.131, 0.046}};
    return primaries;
}

ColourSpacePrimaries const& getDciP3Primaries()
{
    static ColourSpacePrimaries const primaries{{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}};
    return primaries;
}

ColourSpacePrimaries const& getAp1Primaries()
{
    static ColourSpacePrimaries const primaries{{0.713, 0.293}, {0.165, 0.83}, {0.128, 0.044}};
    return primaries;
}

QPointF const& getWhiteTargetD65()
{
    static QPointF const white(0.3127, 0.3290);
    return white;
}

QPointF const& getWhiteTargetAces()
{
    static QPointF const white(0.32168, 0.33767);
    return white;
}

namespace Halcyte {

QString toString(ColourSpaceStandard standard)
{
    switch (standard) {
    case ColourSpaceStandard::Custom:
        return QCoreApplication::translate("QObject", "Custom");
    // Both BT.601 variants share one name, so the text cannot be turned back into a standard.
    case ColourSpaceStandard::Rec601_625:
    case ColourSpaceStandard::Rec601_525:
        return QStringLiteral("Rec. 601");
    case ColourSpaceStandard::Rec709:
        return QStringLiteral("Rec. 709");
    case ColourSpaceStandard::Rec2020:
        return QStringLiteral("Rec. 2020");
    case ColourSpaceStandard::DciP3:
        return QStringLiteral("DCI-P3");
    case ColourSpaceStandard::AcesCg:
        return QStringLiteral("ACEScg");
    // Leaves the switch for the final return, which also serves a value outside the enumerators.
    // Without a default label, compilers can warn when a new standard is not handled.
    case ColourSpaceStandard::Unknown:
        break;
    }
    return QCoreApplication::translate("QObject", "Unknown");
}

QString toString(IlluminantStandard standard)
{
    // Anything other than D65 is named ACES, matching the choice in getWhiteTarget; a third
    // illuminant would need both functions changed.
    return standard == IlluminantStandard::D65 ? QStringLiteral("D65") : QStringLiteral("ACES");
}

QPointF const& getWhiteTarget(IlluminantStandard standard)
{
    return standard == IlluminantStandard::D65 ? getWhiteTargetD65() : getWhiteTargetAces();
}

} // namespace Halcyte
