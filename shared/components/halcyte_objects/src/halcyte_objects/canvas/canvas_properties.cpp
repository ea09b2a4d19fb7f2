/*
 * Translates the canvas settings between memory and the project stream. Saving writes one layout,
 * the newest; loading walks the same order and branches on the stream's version where a field was
 * added, moved or stored in another form. The plain fields carry no names, so a read at the wrong
 * version shifts whatever follows.
 */
#include "canvas_properties.h"

#include "canvas_background.h"
#include "legacy_canvas_background.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QSize>
#include <QSizeF>

namespace {

TagFactoryRegistrar const s_canvasPropertiesFactory(CanvasProperties::_getClassTag(), &createCanvasProperties,
                                                    &typeid(Archive::ObjectBase));

// Format versions at which the stored form changed.
constexpr quint16 pitchAsDoubleVersion = 36;
constexpr quint16 editsEnabledVersion = 38;
constexpr quint16 legacySizeVersion = 60;
constexpr quint16 backgroundVisibleVersion = 124;
constexpr quint16 backgroundOutsideVersion = 126;
constexpr quint16 groupNamesVersion = 163;
// Up to this version the stored flag meant the opposite.
constexpr quint16 invertedInterpolationVersion = 250;
constexpr quint16 legacyCustomFlagVersion = 282;
constexpr quint16 capacityVersion = 302;
constexpr quint16 hdrEnabledVersion = 320;

} // namespace

void CanvasProperties::load(InStream& in)
{
    *this = CanvasProperties();
    quint16 const version = in.version();
    Halcyte::skipLegacyObjectBaseBlock(in);

    if (version >= capacityVersion)
        readTaggedValue(in, capacity);

    if (version >= pitchAsDoubleVersion) {
        in >> pixelPitch;
    } else {
        // The old form held a width and a height; the width alone becomes the pitch, so 2.5 by 3.0
        // loads as 2.5.
        QSizeF pitch;
        in >> pitch;
        pixelPitch = pitch.width();
    }

    in >> interpolated;
    // A stored true loads as false from version 250 and as true from version 251.
    if (version <= invertedInterpolationVersion)
        interpolated = !interpolated;

    quint8 unit = 0;
    in >> unit;
    units = CanvasUnit(unit);
    if (version >= hdrEnabledVersion)
        in >> hdrEnabled;

    quint32 argb = 0;
    in >> argb >> gridSpacing;
    gridColour = QColor::fromRgba(argb);

    if (version >= backgroundOutsideVersion) {
        in >> backgroundScale >> backgroundPosition;
    } else {
        // The old block is read whole. Its image has no field here, so the bytes go to a shared
        // variable, which the next load of such a file overwrites.
        CanvasBackground background;
        readTaggedValue(in, background);
        backgroundScale = background.backgroundScale;
        backgroundPosition = background.backgroundPosition;
        Halcyte::legacyCanvasBackgroundImageData = background.imageData;
    }

    if (version >= editsEnabledVersion)
        in >> canvasEditsEnabled;

    // Version 50 has neither field and gets 1920 by 1080, version 100 has a size, version 290 a
    // size and the custom flag.
    if (version < capacityVersion) {
        QSize size(1920, 1080);
        bool custom = false;
        if (version >= legacySizeVersion)
            in >> size;
        if (version >= legacyCustomFlagVersion)
            in >> custom;
        capacity = CanvasCapacity();
        capacity.size = size;
        capacity.custom = custom;
    }

    // These two fields end the stream, so older files can stop early with the defaults set at the
    // top. Version 130 reads the first and leaves group names hidden.
    if (version < backgroundVisibleVersion)
        return;
    in >> backgroundVisible;
    if (version >= groupNamesVersion)
        in >> groupNamesVisible;
}

void CanvasProperties::save(OutStream& out) const
{
    // A change of order or type here needs a matching version branch in load, or existing files
    // are misread.
    writeTaggedValue(out, capacity);
    out << pixelPitch << interpolated << quint8(units) << hdrEnabled << quint32(gridColour.rgba()) << gridSpacing
        << backgroundScale << backgroundPosition << canvasEditsEnabled << backgroundVisible << groupNamesVisible;
}

unsigned int CanvasProperties::getInstanceTag() const
{
    return _getClassTag();
}

CanvasProperties* CanvasProperties::clone() const
{
    return new CanvasProperties(*this);
}

void* createCanvasProperties()
{
    return createAs<Archive::ObjectBase, CanvasProperties>();
}
