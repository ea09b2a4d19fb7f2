#pragma once

#include <QPointF>

namespace Gorvik {

// The distance from a point to a segment, computed on construction: the
// fraction t along the segment (0 at a, 1 at b) of the segment's closest
// point, and the distance to it. A plain value, usable on any thread.
class PointToLineDistance
{
public:
    // A segment whose ends coincide gives t = 0.
    PointToLineDistance(QPointF const& p, QPointF const& a, QPointF const& b);

    double t() const { return m_t; }
    double distance() const { return m_distance; }
    QPointF const& closestPoint() const { return m_closestPoint; }

private:
    double m_t = 0;
    double m_distance = 0;
    QPointF m_closestPoint;
};

} // namespace Gorvik
