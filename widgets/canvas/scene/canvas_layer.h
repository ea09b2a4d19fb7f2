#pragma once

#include <QGraphicsItem>

// The invisible parent of one layer's fixture items: the layer's
// visibility, opacity and stacking reach its fixtures through it. Covers
// nothing itself; deleting it deletes the fixture items under it.
class CanvasLayer : public QGraphicsItem
{
public:
    explicit CanvasLayer(unsigned int layerId, QGraphicsItem* parent = nullptr);
    ~CanvasLayer() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    unsigned int layerId() const { return m_layerId; }

private:
    QRectF m_boundingRect{0, 0, -1, -1};
    unsigned int m_layerId;
};
