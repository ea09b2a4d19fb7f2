#pragma once

#include <QRectF>

class QGraphicsItem;
class QTransform;

// The bounds of the item's bounding rectangle mapped to the scene and then
// by `transform`: transform.map(item.mapToScene(item.boundingRect()))
// .boundingRect(), worked out corner for corner as those calls work it out,
// to the last bit, without the two polygons they make. The snap of a drag
// measures every selected fixture so on each move.
QRectF mappedItemBounds(QGraphicsItem const& item, QTransform const& transform);
