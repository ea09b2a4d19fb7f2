#pragma once

#include <QGraphicsPixmapItem>
#include <QPolygonF>

// A pixmap item drawn with smooth scaling and clipped to a polygon (its
// shape). Owned by its scene; GUI thread only.
class ClippedPixmap : public QGraphicsPixmapItem
{
public:
    ClippedPixmap(QPixmap const& pixmap, QPolygonF const& clip);
    ~ClippedPixmap() override;

    QPolygonF const& clipPolygon() const { return m_clip; }
    QPainterPath shape() const override;

private:
    QPolygonF m_clip;
};
