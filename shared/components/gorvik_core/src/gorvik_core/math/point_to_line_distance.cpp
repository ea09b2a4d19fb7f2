/*
 * Projects the point onto the segment's direction and limits the result to the segment's ends.
 */
#include "point_to_line_distance.h"

#include <QLineF>

#include <algorithm>

namespace Gorvik {

PointToLineDistance::PointToLineDistance(QPointF const& p, QPointF const& a, QPointF const& b)
{
    QPointF const direction = b - a;
    double const lengthSquared = QPointF::dotProduct(direction, direction);
    // For a (0, 0), b (10, 0) and p (12, 5), 120 / 100 is clamped to 1.
    if (lengthSquared > 0)
        m_t = std::clamp(QPointF::dotProduct(p - a, direction) / lengthSquared, 0.0, 1.0);
    m_closestPoint = a + m_t * direction;
    m_distance = QLineF(m_closestPoint, p).length();
}

} // namespace Gorvik
