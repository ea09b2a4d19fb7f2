/*
 * Places chart layers above the locus lines at z 3; an ignored press is offered by Qt to the next
 * item beneath.
 */
#include "xy_picker_layer_item.h"

#include <QGraphicsSceneMouseEvent>

XYPickerLayerItem::XYPickerLayerItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setZValue(4);
}

XYPickerLayerItem::~XYPickerLayerItem() = default;

QRectF XYPickerLayerItem::boundingRect() const
{
    return QRectF(0, 0, 0.8, 0.9);
}

void XYPickerLayerItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}
