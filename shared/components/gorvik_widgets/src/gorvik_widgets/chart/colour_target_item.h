#pragma once

#include "colour_target_shape.h"

#include <QAbstractGraphicsShapeItem>

class ColourTargetsLayerItem;

// The marker of one colour target: a circle or square a fixed number of
// device pixels across, a child of its layer. Every move is first offered to
// the layer's model. GUI thread only.
class ColourTargetItem : public QAbstractGraphicsShapeItem
{
public:
    static constexpr unsigned long NoIndex = 4294967295ul;

    explicit ColourTargetItem(ColourTargetsLayerItem* layer);
    ~ColourTargetItem() override;

    unsigned long index() const { return m_index; }
    void setIndex(unsigned long index) { m_index = index; }
    ColourTargetShape targetShape() const { return m_shape; }
    void setTargetShape(ColourTargetShape shape);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, QVariant const& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ColourTargetsLayerItem* m_layer;
    unsigned long m_index = NoIndex;
    ColourTargetShape m_shape = Circle;
    QRectF m_rect;
};
