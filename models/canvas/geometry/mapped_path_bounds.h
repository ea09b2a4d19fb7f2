#pragma once

class QPainterPath;
class QRectF;
class QTransform;

// The bounding rectangle of `path` mapped through `transform`: the same
// rectangle as transform.map(path).boundingRect(), without the mapped copy
// (an allocation per outline, thousands of them per drag step). Straight
// elements are mapped point by point as the mapped copy maps them; a path
// with curves, or a perspective transform, takes the mapped copy.
QRectF mappedPathBounds(QPainterPath const& path, QTransform const& transform);
