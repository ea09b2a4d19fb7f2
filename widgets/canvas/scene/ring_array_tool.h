#pragma once

#include "array_tool.h"

// What the circle and radial array tools share: a ring of fixtures around a
// centre whose radius the first drag and the ring's band set, a move from
// inside the ring and the resize on its band. The subclasses say how many
// rings there are and in which order the fixtures are linked.
class RingArrayTool : public ArrayTool
{
    Q_OBJECT

public:
    bool contains(QPointF const& point) const override;

    double ringBand() const { return m_ringBand; }
    double maximumRadius() const { return m_maximumRadius; }

protected:
    // `noTopology` is the family's value without links (17 or 20).
    RingArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene, int arrayType,
                  ArrayTopology noTopology);

    void mouseInitialDrag() override;
    void mouseState(bool& outside) override;
    void mouseResizing() override;
    void mouseIdle(QGraphicsSceneMouseEvent* event) override;
    void paintResizeCursor(QPainter* painter) override;

    // The cross at the centre, the innermost ring and its start mark, and
    // the brush and pen of the fixture outlines.
    void paintRing(QPainter* painter);
    // The point at `angle` radians and `distance` from the centre.
    QPointF ringPoint(double angle, double distance) const;
    QPointF centre() const;
    // The middle of a fixture's left or right edge from its centre.
    QPointF sideOffset(double halfWidth, double degrees) const;
    // The path's markers in the frame turned by `degrees`, and the ghost link.
    void paintMarkers(QPainter* painter, std::function<double(QPointF const&)> const& turn, QPolygonF const& shape);

    static constexpr double twoPi = 6.2831854820251465;
    static constexpr double pi = 3.1415927410125732;

    double m_ringBand = 10.0;
    double m_maximumRadius = 0;

private:
    ArrayTopology m_noTopology;
};
