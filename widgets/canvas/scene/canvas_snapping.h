#pragma once

#include <gorvik_widgets/common/edges.h>

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <functional>

class CanvasFixture;
class CanvasGroup;
class CanvasScenePrivate;
class QGraphicsItem;

// The snaps of the canvas's gestures: a proposed move of a rectangle is
// corrected towards the canvas bounds, the array tool's rectangle, other
// fixtures and the pixel pitch (or the grid), within five screen pixels.
// Reads the controller's items, preferences and view scale. GUI thread only.
class CanvasSnapping
{
public:
    // Decides which items a snap may use as targets.
    using ItemFilter = std::function<bool(QGraphicsItem const*)>;

    explicit CanvasSnapping(CanvasScenePrivate& d)
        : m_d(d)
    {
    }

    // Each call corrects the proposed move `delta` (scene units) and marks
    // the axes that snapped; an axis already marked is left alone.
    void snapToRect(QRectF const& rect, Gorvik::Edges edges, QRectF const& target, double tolerance,
                    QPointF const& base, QPointF& delta, bool& snappedX, bool& snappedY) const;
    void snapToRect(QRectF const& rect, Gorvik::Edges edges, QRectF const& target, double tolerance,
                    QPointF const& base, QPointF& delta, bool& snappedX, bool& snappedY,
                    QTransform const& transform) const;
    void snapToRect(QRectF const& rect, Gorvik::Edges edges, QRectF const& target, QPointF& delta, bool& snappedX,
                    bool& snappedY) const;
    void snapToBounds(QRectF const& rect, Gorvik::Edges edges, QPointF& delta, bool& snappedX, bool& snappedY) const;
    void snapToFixtures(QRectF const& rect, QPointF& delta, bool& snappedX, bool& snappedY,
                        ItemFilter const* filter) const;
    void snapToFixtures(QRectF const& rect, QPolygonF const& searchArea, QTransform const& transform, QPointF& delta,
                        bool& snappedX, bool& snappedY, ItemFilter const* filter) const;
    // The array tool's rectangle (CanvasScenePrivate::setArrayToolRectSource()).
    void snapToArrayTool(QRectF const& rect, Gorvik::Edges edges, QPointF& delta, bool& snappedX,
                         bool& snappedY) const;
    void snapToPixelPitch(QPointF const& position, QPointF& delta) const;
    void snapFixture(CanvasFixture* item, QPointF& delta, bool invertFixtureSnap) const;
    void snapGroup(CanvasGroup* item, QPointF& delta, bool invertFixtureSnap) const;
    // Scene units per canvas pixel step of the snap (the grid when snapping to it).
    double snapStep() const;
    // 5 screen pixels in scene units.
    double snapTolerance() const;

private:
    CanvasScenePrivate& m_d;
};
