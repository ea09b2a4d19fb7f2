#include "mapped_item_bounds.h"

#include <QGraphicsItem>
#include <QPolygonF>
#include <QTransform>

namespace {

// A point as QTransform::map() moves the points of a polygon: a transform
// that at most translates adds its offset unless both parts are zero (so a
// negative zero stays one); an affine one maps each point as map() maps a
// point.
QPointF mappedItemBoundsMap(QTransform const& transform, QPointF const& point)
{
    if (transform.type() <= QTransform::TxTranslate) {
        if (transform.dx() == 0 && transform.dy() == 0)
            return point;
        return QPointF(point.x() + transform.dx(), point.y() + transform.dy());
    }
    return transform.map(point);
}

} // namespace

QRectF mappedItemBounds(QGraphicsItem const& item, QTransform const& transform)
{
    QRectF const rect = item.boundingRect();
    QTransform const toScene = item.sceneTransform();
    // A perspective maps a polygon otherwise than its points.
    if (toScene.type() == QTransform::TxProject || transform.type() == QTransform::TxProject)
        return transform.map(item.mapToScene(rect)).boundingRect();
    // The item maps a rectangle that its scene transform only translates by
    // moving it before taking its corners, and otherwise maps its corners.
    bool const shifted = toScene.type() <= QTransform::TxTranslate;
    QRectF const placed = shifted ? rect.translated(toScene.dx(), toScene.dy()) : rect;
    // The corners in the order of QPolygonF(QRectF), back to the first.
    QPointF const corners[5] = {
        QPointF(placed.x(), placed.y()),
        QPointF(placed.x() + placed.width(), placed.y()),
        QPointF(placed.x() + placed.width(), placed.y() + placed.height()),
        QPointF(placed.x(), placed.y() + placed.height()),
        QPointF(placed.x(), placed.y()),
    };
    // The extremes as QPolygonF::boundingRect() finds them.
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    for (int i = 0; i < 5; ++i) {
        QPointF const p = mappedItemBoundsMap(transform, shifted ? corners[i] : toScene.map(corners[i]));
        if (i == 0) {
            minX = maxX = p.x();
            minY = maxY = p.y();
            continue;
        }
        if (p.x() < minX)
            minX = p.x();
        else if (p.x() > maxX)
            maxX = p.x();
        if (p.y() < minY)
            minY = p.y();
        else if (p.y() > maxY)
            maxY = p.y();
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}
