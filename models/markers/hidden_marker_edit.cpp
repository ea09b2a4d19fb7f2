/*
 * Turns a property id and a variant into one call on the matching setter of the edit and passes
 * back that setter's result. Per-colour properties are decoded arithmetically from their id, the
 * rest by a direct switch. The helpers unpack variants: seeds may be converted, enumerations fall
 * back to their number, and class types must match exactly.
 */
#include "hidden_marker_edit.h"

#include "hidden_marker_meta_types.h"

#include <halcyte_objects/hardware/led_colour.h>

#include <gorvik_core/bitvector.h>

#include <QVariant>

namespace HiddenMarkerEditValues {

// The variant as T when it holds one, else converted; T(0) when it does not convert.
template <typename T>
T converted(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    QVariant copy = value;
    if (!copy.convert(qMetaTypeId<T>()))
        return T(0);
    return copy.value<T>();
}

// Enumerations without a conversion of their own go through their number.
template <typename T>
T convertedEnum(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    bool ok = false;
    int const number = value.toInt(&ok);
    return T(ok ? number : 0);
}

// No conversion is tried: a variant of another type gives a default-constructed T, so a text
// passed for id 7 reaches imageFile as a default image.
template <typename T>
T held(QVariant const& value)
{
    return value.userType() == qMetaTypeId<T>() ? value.value<T>() : T();
}

} // namespace HiddenMarkerEditValues

bool HiddenMarkerEdit::apply(HiddenMarkerEdit& edit, int propertyId, QVariant const& value)
{
    using namespace HiddenMarkerEditValues;
    // Six properties of three colours each fill 9 to 26, the colour varying fastest: id 16 has
    // offset 7, so group 2 and colour 1, a marker size.
    if (propertyId >= 9 && propertyId <= 26) {
        Colour const colour = Colour((propertyId - 9) % 3);
        switch ((propertyId - 9) / 3) {
        case 0:
            return edit.doroVavuvidEnabled(colour, value.toBool());
        case 1:
            return edit.doroVavuvidTrackerDistance(colour, value.toDouble());
        case 2:
            return edit.doroVavuvidMarkerSize(colour, value.toInt());
        case 3:
            return edit.doroVavuvidMarkerGain(colour, value.toInt());
        case 4:
            return edit.doroVavuvidMarkerSeed(colour, converted<unsigned short>(value));
        // Group 5 alone is left, ids 24 to 26, because the range check above bounds the quotient.
        default:
            return edit.customColourGain(colour, value.toInt());
        }
    }
    switch (propertyId) {
    case 0:
        return edit.markersMode(convertedEnum<HiddenMarker::MarkersMode>(value));
    case 1:
        return edit.controlsEnabled(value.toBool());
    case 2:
        return edit.outputFrames(held<bitvector>(value));
    case 4:
        return edit.backgroundGain(value.toInt());
    case 5:
        return edit.blackoutHidesMarkers(value.toBool());
    case 6:
        return edit.closedShutterMarkers(value.toBool());
    case 7:
        return edit.imageFile(held<CustomMarkersImage>(value));
    case 8:
        return edit.scalingMode(convertedEnum<Gorvik::ScaleMode>(value));
    case 27:
        return edit.redSpyTrackerDistance(value.toDouble());
    case 28:
        return edit.redSpyMarkerSize(value.toInt());
    case 29:
        return edit.redSpyMarkerGain(value.toInt());
    case 30:
        return edit.redSpyMarkerSeed(converted<unsigned short>(value));
    // Reached by id 3 and by ids below 0 or above 30; no setter is called.
    default:
        return false;
    }
}
