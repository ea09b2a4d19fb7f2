#pragma once

#include <archive/object_base.h>

#include <QByteArray>
#include <QPointF>

// The background image with its placement as canvas settings of format
// versions below 126 held it. Exists only while such a file is read: the
// canvas properties take the placement and hand the image on (see
// legacy_canvas_background.h). Nothing writes it any more.
class CanvasBackground : public Archive::ObjectBase
{
public:
    CanvasBackground() = default;

    // An empty base-object block, the image bytes, the scale (double) and the
    // position, in every format version.
    void load(InStream& in) override;
    // Writes nothing.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    CanvasBackground* clone() const override;

    static unsigned int _getClassTag() { return 116; }

    QByteArray imageData;
    double backgroundScale = 1.0;
    QPointF backgroundPosition;
};

// The type registry's factory: an empty image at scale 1 and (0, 0), as a
// stored object.
void* createCanvasBackground();
