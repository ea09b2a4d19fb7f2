#pragma once

#include <QPointF>

namespace Gorvik {

// A triangle in the plane that tests whether points lie inside it and pulls
// outside points onto its edges; the corners may run either way round. The
// values of the barycentric test are computed once on construction. A plain
// value, usable on any thread.
class Triangle
{
public:
    Triangle(QPointF const& p0, QPointF const& p1, QPointF const& p2);

    // Points on the edges are inside.
    bool contains(QPointF const& p) const;
    // p itself when it is inside, else the closest point of the nearest edge
    // (edges in the order P0-P1, P1-P2, P2-P0; a later edge only when
    // strictly nearer).
    QPointF boundPointTo(QPointF const& p) const;

    // Corner 0, 1 or 2; any other index is a fatal programming error.
    QPointF const& operator[](unsigned long index) const;

private:
    QPointF m_p0;
    QPointF m_p1;
    QPointF m_p2;
    double m_y1MinusY2;
    double m_x2MinusX1;
    double m_y2MinusY0;
    double m_x0MinusX2;
    double m_determinant;
    double m_minD;
    double m_maxD;
};

} // namespace Gorvik
