/*
 * Keeps the control points in a vector sorted by x, so that a binary search finds the place of a
 * point. The constructor and the single-point edits hold one point per x, while setControlPoints
 * stores its argument unchecked and the searches rely on its order.
 */
#include "abstract_spline_curve.h"

#include <algorithm>

namespace {

bool lessX(CurveControlPoint const& a, CurveControlPoint const& b)
{
    return a.x < b.x;
}

} // namespace

AbstractSplineCurve::AbstractSplineCurve(std::initializer_list<CurveControlPoint> points)
    : m_points(points)
{
    // The sort is not stable, so which of several points with equal x survives is unspecified.
    std::sort(m_points.begin(), m_points.end(), lessX);
    m_points.erase(std::unique(m_points.begin(), m_points.end(),
                               [](CurveControlPoint const& a, CurveControlPoint const& b) { return a.x == b.x; }),
                   m_points.end());
}

AbstractSplineCurve::Points::const_iterator AbstractSplineCurve::lowerBound(CurveControlPoint const& point) const
{
    return std::lower_bound(m_points.begin(), m_points.end(), point, lessX);
}

AbstractSplineCurve::Points::iterator AbstractSplineCurve::lowerBound(CurveControlPoint const& point)
{
    return std::lower_bound(m_points.begin(), m_points.end(), point, lessX);
}

unsigned long AbstractSplineCurve::addControlPoint(CurveControlPoint const& point)
{
    auto it = lowerBound(point);
    if (it != m_points.end() && it->x == point.x)
        *it = point;
    else
        it = m_points.insert(it, point);
    return static_cast<unsigned long>(it - m_points.begin());
}

void AbstractSplineCurve::removeControlPoint(unsigned long index)
{
    if (index < m_points.size())
        m_points.erase(m_points.begin() + static_cast<long>(index));
}

unsigned long AbstractSplineCurve::setControlPoint(unsigned long index, CurveControlPoint const& point)
{
    if (index >= m_points.size())
        return index;
    // Both calls are virtual and reach a subclass's overrides. Moving a point onto another's x
    // replaces that one: with x values 0, 1, 2, moving index 0 to x = 2 leaves two points and
    // returns 1.
    removeControlPoint(index);
    return addControlPoint(point);
}

void AbstractSplineCurve::clear()
{
    m_points.clear();
}

void AbstractSplineCurve::setControlPoints(Points const& points)
{
    m_points = points;
}
