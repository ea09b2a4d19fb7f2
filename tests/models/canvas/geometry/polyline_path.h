#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cstddef>
#include <vector>

// An open path through the points in turn, for the path geometry tests.
inline QPainterPath polylinePath(std::vector<QPointF> const& points)
{
    QPainterPath path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}
