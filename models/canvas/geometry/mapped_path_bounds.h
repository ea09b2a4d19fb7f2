#pragma once

#include <optional>

class QPainterPath;
class QRectF;
class QTransform;

// The least and greatest coordinates of a path's points, each axis apart.
struct MappedPathExtremes {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

// The bounding rectangle of `path` mapped through `transform`: the same
// rectangle as transform.map(path).boundingRect(), without the mapped copy
// (an allocation per outline, thousands of them per drag step). Straight
// elements are mapped point by point as the mapped copy maps them; a path
// with curves, or a perspective transform, takes the mapped copy.
QRectF mappedPathBounds(QPainterPath const& path, QTransform const& transform);

// The extremes mappedPathBounds finds by mapping the path's points; nothing
// where it takes the mapped copy instead (no points, curves, perspective).
std::optional<MappedPathExtremes> mappedPathExtremes(QPainterPath const& path, QTransform const& transform);
