/*
 * Walks a path's points once, mapping each and keeping the running extremes on both axes; the
 * rectangle is built from these four numbers, and an empty result from the walk makes the
 * rectangle function use Qt's own mapping instead.
 */
#include "mapped_path_bounds.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

QRectF mappedPathBounds(QPainterPath const& path, QTransform const& transform)
{
    std::optional<MappedPathExtremes> const e = mappedPathExtremes(path, transform);
    if (!e)
        return transform.map(path).boundingRect();
    return QRectF(e->minX, e->minY, e->maxX - e->minX, e->maxY - e->minY);
}

std::optional<MappedPathExtremes> mappedPathExtremes(QPainterPath const& path, QTransform const& transform)
{
    int const count = path.elementCount();
    if (count == 0 || transform.type() == QTransform::TxProject)
        return std::nullopt;
    QPointF const first = transform.map(QPointF(path.elementAt(0).x, path.elementAt(0).y));
    // Both ends start at the first point, so a finite point can pass only one of them and the
    // else-if below misses nothing.
    MappedPathExtremes e{first.x(), first.x(), first.y(), first.y()};
    for (int i = 1; i < count; ++i) {
        QPainterPath::Element const element = path.elementAt(i);
        // A curve's control points can lie outside the curve, so their extremes could be too wide;
        // one such element discards the walk.
        if (element.type != QPainterPath::MoveToElement && element.type != QPainterPath::LineToElement)
            return std::nullopt;
        QPointF const point = transform.map(QPointF(element.x, element.y));
        // Compared as the path compares its points, so that a point off the
        // plane leaves the same rectangle.
        if (point.x() > e.maxX)
            e.maxX = point.x();
        else if (point.x() < e.minX)
            e.minX = point.x();
        if (point.y() > e.maxY)
            e.maxY = point.y();
        else if (point.y() < e.minY)
            e.minY = point.y();
    }
    return e;
}
