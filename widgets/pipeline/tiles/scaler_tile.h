#pragma once

#include "pipeline_tile.h"

#include <QRectF>

class CanvasActiveArea;

// The tile of the scaler: the canvas outline fitted into the tile with the
// video active area drawn inside it, so that the user sees where the video
// lands. It reads the canvas size from its model and the area from the
// canvas active area when it paints, and repaints when either changes or
// its switch toggles. The area is not owned and must outlive the tile.
// Owned by its platform configuration; GUI thread only.
class ScalerTile : public PipelineTile
{
    Q_OBJECT

public:
    ScalerTile(CanvasActiveArea& area, PropertyWidgetList& list);
    ~ScalerTile() override;

    CanvasActiveArea& activeArea() const { return m_area; }

    // Where the canvas outline is drawn in a body rectangle: the canvas size
    // fitted into the canvas area, centred; empty for an empty canvas.
    QRectF canvasRect(QRectF const& body) const;
    // The active area drawn inside a canvas rectangle.
    QRectF activeAreaRect(QRectF const& canvas) const;
    // The area the canvas is fitted into, below the body's top.
    static QRectF canvasArea(QRectF const& body);

    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

private:
    CanvasActiveArea& m_area;
};
