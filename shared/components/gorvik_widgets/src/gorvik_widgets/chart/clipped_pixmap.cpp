/*
 * Feeds one polygon, in item coordinates, to shape(), which ItemClipsToShape turns into the paint
 * clip and Qt also uses for hit tests.
 */
#include "clipped_pixmap.h"

#include <QPainterPath>

ClippedPixmap::ClippedPixmap(QPixmap const& pixmap, QPolygonF const& clip)
    : QGraphicsPixmapItem(pixmap)
    , m_clip(clip)
{
    setTransformationMode(Qt::SmoothTransformation);
    setFlag(ItemClipsToShape);
}

ClippedPixmap::~ClippedPixmap() = default;

QPainterPath ClippedPixmap::shape() const
{
    QPainterPath path;
    path.addPolygon(m_clip);
    path.closeSubpath();
    return path;
}
