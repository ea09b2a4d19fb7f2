#include "mapped_path_bounds.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

QRectF mappedPathBounds(QPainterPath const& path, QTransform const& transform)
{
    int const count = path.elementCount();
    if (count == 0 || transform.type() == QTransform::TxProject)
        return transform.map(path).boundingRect();
    QPointF const first = transform.map(QPointF(path.elementAt(0).x, path.elementAt(0).y));
    double minX = first.x();
    double maxX = first.x();
    double minY = first.y();
    double maxY = first.y();
    for (int i = 1; i < count; ++i) {
        QPainterPath::Element const element = path.elementAt(i);
        if (element.type != QPainterPath::MoveToElement && element.type != QPainterPath::LineToElement)
            return transform.map(path).boundingRect();
        QPointF const point = transform.map(QPointF(element.x, element.y));
        // Compared as the path compares its points, so that a point off the
        // plane leaves the same rectangle.
        if (point.x() > maxX)
            maxX = point.x();
        else if (point.x() < minX)
            minX = point.x();
        if (point.y() > maxY)
            maxY = point.y();
        else if (point.y() < minY)
            minY = point.y();
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}
