/*
 * Paints nothing and reports a rectangle of size -1 by -1, so just its children are seen.
 */
#include "canvas_layer.h"

CanvasLayer::CanvasLayer(unsigned int layerId, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_layerId(layerId)
{
}

CanvasLayer::~CanvasLayer() = default;

QRectF CanvasLayer::boundingRect() const
{
    return m_boundingRect;
}

void CanvasLayer::paint(QPainter*, QStyleOptionGraphicsItem const*, QWidget*)
{
}
