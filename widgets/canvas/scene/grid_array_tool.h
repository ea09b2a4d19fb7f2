#pragma once

#include "array_tool.h"

#include <gorvik_widgets/common/edges.h>

class CanvasToolTip;

// Draws a rectangular grid of fixtures. The first drag sets the columns and
// rows from the distance dragged and a topology that follows the line the
// user dragged out first; afterwards the grid moves (snapping as the
// snap-to-fixtures preference and Alt decide) and resizes by its edges and
// corners. Two tips give its position in canvas pixels and its size in cells.
class GridArrayTool : public ArrayTool
{
    Q_OBJECT

public:
    GridArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene);
    ~GridArrayTool() override;

    void prepare() override;
    unsigned int getCount() const override;
    unsigned int getCountInTopology() const override;
    bool contains(QPointF const& point) const override;

    Gorvik::Edges draggedEdges() const { return m_draggedEdges; }
    QRectF const& footprintRect() const { return m_footprint; }
    CanvasToolTip* positionTip() const { return m_positionTip; }
    CanvasToolTip* sizeTip() const { return m_sizeTip; }

protected:
    void refreshTopology() override;
    void mouseInitialDrag() override;
    void mouseState(bool& outside) override;
    void mouseMoving(QGraphicsSceneMouseEvent* event) override;
    void mouseResizing() override;
    void mouseIdle(QGraphicsSceneMouseEvent* event) override;
    void updateItem() override;
    void paintArray(QPainter* painter) override;
    void paintResizeCursor(QPainter* painter) override;
    void paintTopology(QPainter* painter) override;

private:
    QRectF footprint(double columns, double rows) const;
    // The footprint moved to the position and turned by the grid rotation.
    QPolygonF placedFootprint() const;
    QPointF cellCentre(QPointF const& origin, unsigned int x, unsigned int y) const;

    Gorvik::Edges m_draggedEdges;
    int m_lastDragX = 0;
    int m_lastDragY = 0;
    QRectF m_footprint;
    CanvasToolTip* m_positionTip = nullptr;
    CanvasToolTip* m_sizeTip = nullptr;
};
