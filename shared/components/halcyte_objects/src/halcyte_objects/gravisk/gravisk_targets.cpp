/*
 * Keeps the choice for the whole set, the choice of each colour and the xy behind them in step.
 * The public setters decide how a change to one colour affects the rest, mostly by way of the
 * Internal setters, which change a single choice and copy the xy of a standard. Choices without
 * fixed coordinates leave the stored xy alone. Writing a field directly or calling setTarget
 * bypasses this coupling, so the choices then stay as they were.
 */
#include "gravisk_targets.h"

#include "gravisk_matrix.h"
#include "gravisk_temperature.h"

#include <halcyte_objects/vocabulary/colour_space_primaries.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace Gravisk {

namespace {

// Used when the current white is too far from any black body to have a temperature.
constexpr quint16 fallbackTemperature = 6500;

void* createTargets()
{
    return new Targets;
}

TagFactoryRegistrar const s_graviskTargetsFactory(Targets::_getClassTag(), &createTargets, &typeid(Targets));

// The variable exists only so that the registration runs during static initialisation.
[[maybe_unused]] int const s_rgbMetaType = qRegisterMetaType<RgbTargets>("Gravisk::RgbTargets");
[[maybe_unused]] int const s_whiteMetaType = qRegisterMetaType<WhiteTargets>("Gravisk::WhiteTargets");

// The standard primaries a choice names, or null for the other choices.
ColourSpacePrimaries const* standardPrimaries(quint8 type)
{
    switch (type) {
    case RgbRec709:
        return &getRec709Primaries();
    case RgbRec2020:
        return &getRec2020Primaries();
    case RgbDciP3:
        return &getDciP3Primaries();
    // Both choices share the AP1 primaries and differ only as choices.
    case RgbAcesCg:
    case RgbAcesAp1:
        return &getAp1Primaries();
    // Custom, achievable and "match input" have no fixed coordinates here; null tells the caller
    // to keep the xy.
    default:
        return nullptr;
    }
}

} // namespace

bool fuzzyEqual(QPointF const& a, QPointF const& b)
{
    // QPointF's own comparison is the fuzzy one, with an absolute bound
    // where a coordinate is zero.
    return a == b;
}

void Targets::setTargetsType(RgbTargets type)
{
    if (type == targetsType)
        return;
    // Has to be read before the overwrite, as the next test depends on the choice being left.
    quint8 const previous = targetsType;
    targetsType = type;
    // Going from Rec. 709 to custom relabels only the set: the primaries stay marked Rec. 709 and
    // the white is kept. Going from "match input" to custom continues below, so no primary is left
    // on "match input"; the primaries become custom with their xy unchanged, and the white becomes
    // D65.
    if (type == RgbCustom && previous != RgbMatchInput)
        return;
    setPrimaryTargetTypeInternal(Red, redTargetType, type);
    setPrimaryTargetTypeInternal(Green, greenTargetType, type);
    setPrimaryTargetTypeInternal(Blue, blueTargetType, type);
    WhiteTargets white = WhiteD65;
    if (type == RgbMatchInput)
        white = WhiteMatchInput;
    else if (type == RgbAcesCg || type == RgbAcesAp1)
        white = WhiteAces;
    setWhiteTargetTypeInternal(white);
}

void Targets::setPrimaryTargetType(TargetColour colour, RgbTargets type)
{
    quint8* field = nullptr;
    switch (colour) {
    case Red:
        field = &redTargetType;
        break;
    case Green:
        field = &greenTargetType;
        break;
    case Blue:
        field = &blueTargetType;
        break;
    default:
        return;
    }
    if (type == *field)
        return;
    // With everything on "match input", choosing Rec. 709 for red alone moves all three primaries
    // to Rec. 709 and the white to D65.
    if (*field == RgbMatchInput || type == RgbMatchInput) {
        setTargetsType(type);
        return;
    }
    setPrimaryTargetTypeInternal(colour, *field, type);
    // Applies even when the three primaries agree again: setting red, green and blue to Rec. 709
    // one by one from Rec. 2020 ends as custom, not as Rec. 709.
    targetsType = RgbCustom;
}

void Targets::setRedTargetType(RgbTargets type)
{
    setPrimaryTargetType(Red, type);
}

void Targets::setGreenTargetType(RgbTargets type)
{
    setPrimaryTargetType(Green, type);
}

void Targets::setBlueTargetType(RgbTargets type)
{
    setPrimaryTargetType(Blue, type);
}

bool Targets::setRedTargetTypeInternal(RgbTargets type)
{
    return setPrimaryTargetTypeInternal(Red, redTargetType, type);
}

bool Targets::setGreenTargetTypeInternal(RgbTargets type)
{
    return setPrimaryTargetTypeInternal(Green, greenTargetType, type);
}

bool Targets::setBlueTargetTypeInternal(RgbTargets type)
{
    return setPrimaryTargetTypeInternal(Blue, blueTargetType, type);
}

bool Targets::setPrimaryTargetTypeInternal(TargetColour colour, quint8& typeField, RgbTargets type)
{
    // An unchanged choice returns before the copy, so xy edited through setTarget are not reset to
    // the standard's by choosing the same standard again.
    if (typeField == type)
        return false;
    typeField = type;
    if (ColourSpacePrimaries const* const primaries = standardPrimaries(type)) {
        // The xy is picked by colour and the choice by typeField; callers have to pass a matching
        // pair.
        QPointF& target = colour == Red ? redTarget : (colour == Blue ? blueTarget : greenTarget);
        target = getPrimary(*primaries, colour);
    }
    return true;
}

void Targets::setWhiteTargetType(WhiteTargets type)
{
    if (type == whiteTargetType)
        return;
    if (type == WhiteMatchInput) {
        if (targetsType == RgbMatchInput)
            return;
        // Only the choices change; the four xy and the temperature keep their last values.
        targetsType = redTargetType = greenTargetType = blueTargetType = RgbMatchInput;
        whiteTargetType = WhiteMatchInput;
        return;
    }
    if (whiteTargetType == WhiteMatchInput) {
        // Leaving "match input" first makes the set custom; the requested
        // white is not applied.
        if (targetsType == RgbCustom)
            return;
        quint8 const previous = targetsType;
        targetsType = RgbCustom;
        // Asking for the ACES white while the whole set is on "match input" gives a custom set
        // with D65; a second, identical call then finds D65 and applies ACES.
        if (previous == RgbMatchInput) {
            redTargetType = greenTargetType = blueTargetType = RgbCustom;
            whiteTargetType = WhiteD65;
            whiteTarget = getWhiteTargetD65();
        }
        return;
    }
    if (setWhiteTargetTypeInternal(type))
        targetsType = RgbCustom;
}

bool Targets::setWhiteTargetTypeInternal(WhiteTargets type)
{
    if (type == whiteTargetType)
        return false;
    whiteTargetType = type;
    switch (type) {
    case WhiteAces:
        whiteTarget = getWhiteTargetAces();
        break;
    case WhiteD65:
        whiteTarget = getWhiteTargetD65();
        break;
    case WhiteColourTemperature:
        // The temperature is derived from the old white first, then the white is moved to that
        // temperature's point, so the two agree afterwards. In the other order the old white would
        // be lost.
        whiteTemperature = quint16(convertXYToTemperature(whiteTarget).value_or(fallbackTemperature));
        whiteTarget = convertTemperatureToXY(whiteTemperature);
        break;
    // Custom and "match input" keep the xy already stored.
    default:
        break;
    }
    return true;
}

void Targets::setWhiteTemperature(quint16 kelvin)
{
    whiteTemperature = kelvin;
    whiteTarget = convertTemperatureToXY(kelvin);
}

RgbTargets Targets::getPrimaryTargetType(TargetColour colour) const
{
    switch (colour) {
    case Red:
        return RgbTargets(redTargetType);
    case Green:
        return RgbTargets(greenTargetType);
    case Blue:
        return RgbTargets(blueTargetType);
    default:
        return RgbMatchInput;
    }
}

QPointF Targets::getTarget(TargetColour colour) const
{
    switch (colour) {
    case Red:
        return redTarget;
    case Green:
        return greenTarget;
    case Blue:
        return blueTarget;
    default:
        return whiteTarget;
    }
}

void Targets::setTarget(TargetColour colour, QPointF const& xy)
{
    switch (colour) {
    case Red:
        redTarget = xy;
        break;
    case Green:
        greenTarget = xy;
        break;
    case Blue:
        blueTarget = xy;
        break;
    case White:
        whiteTarget = xy;
        break;
    }
}

void Targets::load(InStream& in)
{
    in >> targetsType >> redTargetType >> greenTargetType >> blueTargetType >> whiteTargetType >> redTarget
        >> greenTarget >> blueTarget >> whiteTarget >> whiteTemperature;
}

void Targets::save(OutStream& out) const
{
    // load reads the fields in exactly this order, and none of them is tagged, so a change here
    // needs the same change there.
    out << targetsType << redTargetType << greenTargetType << blueTargetType << whiteTargetType << redTarget
        << greenTarget << blueTarget << whiteTarget << whiteTemperature;
}

bool operator==(Targets const& a, Targets const& b)
{
    // Fuzzy equality is not transitive, so it does not suit hashing or grouping.
    return a.targetsType == b.targetsType && a.redTargetType == b.redTargetType
        && a.greenTargetType == b.greenTargetType && a.blueTargetType == b.blueTargetType
        && a.whiteTargetType == b.whiteTargetType && fuzzyEqual(a.redTarget, b.redTarget)
        && fuzzyEqual(a.greenTarget, b.greenTarget) && fuzzyEqual(a.blueTarget, b.blueTarget)
        && fuzzyEqual(a.whiteTarget, b.whiteTarget) && a.whiteTemperature == b.whiteTemperature;
}

bool operator!=(Targets const& a, Targets const& b)
{
    return !(a == b);
}

} // namespace Gravisk
