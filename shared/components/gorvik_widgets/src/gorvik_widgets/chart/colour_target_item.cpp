/*
 * Draws one marker around its own origin and lets the layer veto its moves. itemChange passes a
 * proposed position to the layer, and returning the old position instead of the new one makes Qt
 * leave the marker in place. The movable flag, which the layer sets from its model, also selects
 * the cursor.
 */
#include "colour_target_item.h"

#include "colour_targets_layer_item.h"

#include <gorvik_gui/dpi.h>

#include <QCursor>
#include <QPainter>

ColourTargetItem::ColourTargetItem(ColourTargetsLayerItem* layer)
    : QAbstractGraphicsShapeItem(layer)
    , m_layer(layer)
{
    double const s = Gorvik::dpiScaled(12);
    // Centred on the origin, so pos() is the middle of the marker: with s = 12 it spans -6 to 6.
    m_rect = QRectF(-s / 2, -s / 2, s, s);
    // Position changes are only offered to itemChange with geometry changes on.
    setFlags(ItemSendsScenePositionChanges | ItemSendsGeometryChanges | ItemIgnoresTransformations);
    setCursor(Qt::ForbiddenCursor);
}

ColourTargetItem::~ColourTargetItem() = default;

void ColourTargetItem::setTargetShape(ColourTargetShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

QRectF ColourTargetItem::boundingRect() const
{
    return m_rect;
}

void ColourTargetItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    painter->setPen(pen());
    painter->setBrush(brush());
    if (m_shape == Circle) {
        bool const wasAntialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawEllipse(m_rect);
        painter->setRenderHint(QPainter::Antialiasing, wasAntialiased);
    } else if (m_shape == Square) {
        painter->drawRect(m_rect);
    }
}

QVariant ColourTargetItem::itemChange(GraphicsItemChange change, QVariant const& value)
{
    if (change == ItemPositionChange && m_layer) {
        // While the layer places markers from the model, the position is taken without asking the
        // model back.
        if (m_layer->isUpdating() || m_layer->setTargetPos(m_index, value.toPointF()))
            return value;
        return pos();
    }
    if (change == ItemFlagsHaveChanged)
        setCursor((flags() & ItemIsMovable) ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    return QAbstractGraphicsShapeItem::itemChange(change, value);
}

void ColourTargetItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Told first, so the model knows of the press before the base class handles it.
    m_layer->setMouseDown(m_index, true);
    QAbstractGraphicsShapeItem::mousePressEvent(event);
}

void ColourTargetItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_layer->setMouseDown(m_index, false);
    QAbstractGraphicsShapeItem::mouseReleaseEvent(event);
}
