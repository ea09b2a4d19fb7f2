/*
 * Tests points against a triangle and pulls outside ones onto its border. The constructor derives
 * edge differences and a signed determinant from the corners, contains() turns them into three
 * weights for a point, and boundPointTo() measures edge distances only when that test fails.
 */
#include "triangle.h"

#include "point_to_line_distance.h"

#include <os/debug.h>

#include <algorithm>

namespace Gorvik {

// The determinant is computed from the four differences, so they must stay declared ahead of it.
Triangle::Triangle(QPointF const& p0, QPointF const& p1, QPointF const& p2)
    : m_p0(p0)
    , m_p1(p1)
    , m_p2(p2)
    , m_y1MinusY2(p1.y() - p2.y())
    , m_x2MinusX1(p2.x() - p1.x())
    , m_y2MinusY0(p2.y() - p0.y())
    , m_x0MinusX2(p0.x() - p2.x())
    , m_determinant(m_x0MinusX2 * m_y1MinusY2 - m_y2MinusY0 * m_x2MinusX1)
    , m_minD(std::min(0.0, m_determinant))
    , m_maxD(std::max(0.0, m_determinant))
{
}

bool Triangle::contains(QPointF const& p) const
{
    double const dx = p.x() - m_p2.x();
    double const dy = p.y() - m_p2.y();
    double const u = m_y1MinusY2 * dx + m_x2MinusX1 * dy;
    double const v = m_y2MinusY0 * dx + m_x0MinusX2 * dy;
    // The three weights add up to the determinant, whose sign follows the winding. Corners (0,0),
    // (4,0), (0,4) give 16; point (1,1) gets 8, 4 and 4 and is inside.
    double const w = m_determinant - u - v;
    auto within = [this](double value) { return value >= m_minD && value <= m_maxD; };
    return within(u) && within(v) && within(w);
}

QPointF Triangle::boundPointTo(QPointF const& p) const
{
    if (contains(p))
        return p;
    PointToLineDistance nearest(p, m_p0, m_p1);
    for (PointToLineDistance const& edge : {PointToLineDistance(p, m_p1, m_p2), PointToLineDistance(p, m_p2, m_p0)}) {
        if (edge.distance() < nearest.distance())
            nearest = edge;
    }
    return nearest.closestPoint();
}

QPointF const& Triangle::operator[](unsigned long index) const
{
    switch (index) {
    case 0:
        return m_p0;
    case 1:
        return m_p1;
    case 2:
        return m_p2;
    default:
        _gFatalError("index must be between 0 and 2 inclusive", __LINE__, "gorvik_core/math/triangle");
    }
}

} // namespace Gorvik
