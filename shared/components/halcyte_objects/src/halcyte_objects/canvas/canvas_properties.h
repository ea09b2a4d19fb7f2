#pragma once

#include "canvas_unit.h"

#include <halcyte_objects/data_model/canvas_capacity.h>

#include <archive/object_base.h>

#include <QColor>
#include <QPointF>

// A project's canvas settings: its capacity, how canvas pixels map to
// physical lengths, the grid, the background image's placement and a few
// display switches. A project singleton (Halcyte::canvasPropertiesTag), saved
// with the project. The fields are plain data; each is changed by its own
// undoable command. Used on the thread that owns the project database.
class CanvasProperties : public Archive::ObjectBase
{
public:
    CanvasProperties() = default;

    // Every older format version back to the first is read; a field an old
    // version lacks keeps its default. Below version 126 the background
    // image stored inside goes to Halcyte::legacyCanvasBackgroundImageData.
    void load(InStream& in) override;
    // The capacity framed by its class tag, then the fields in stream order.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    CanvasProperties* clone() const override;

    static unsigned int _getClassTag() { return 108; }

    CanvasCapacity capacity;
    // Millimetres per canvas pixel.
    double pixelPitch = 1.0;
    bool interpolated = false;
    CanvasUnit units = CanvasUnit::Pixels;
    bool hdrEnabled = true;
    QColor gridColour = Qt::black;
    quint16 gridSpacing = 10;
    double backgroundScale = 1.0;
    QPointF backgroundPosition;
    bool backgroundVisible = true;
    bool canvasEditsEnabled = true;
    bool groupNamesVisible = false;
};

// The type registry's factory: the defaults, as a stored object.
void* createCanvasProperties();
