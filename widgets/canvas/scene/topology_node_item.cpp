/*
 * Draws a small round handle whose two states show independently: highlighting changes the
 * rectangle, selection changes the brush. The setters only update the base ellipse item, which
 * then paints itself with smoothing switched on. The constructor sets the plain look that matches
 * both flags being false.
 */
#include "topology_node_item.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QBrush>
#include <QPainter>

namespace {

QColor const topologyNodeColour(0, 0, 255, 128);

} // namespace

TopologyNodeItem::TopologyNodeItem(FixTemplateKey const& key, unsigned int templateId, FixtureClass fixtureClass,
                                   unsigned int fixtureId, unsigned char port)
    : QGraphicsEllipseItem(-5, -5, 10, 10)
    , m_key(key)
    , m_templateId(templateId)
    , m_fixtureClass(fixtureClass)
    , m_fixtureId(fixtureId)
    , m_port(port)
{
    setZValue(1000000002.0);
    // The rectangle therefore counts in screen pixels, 10 across and centred on the item's
    // position.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setBrush(QBrush(topologyNodeColour));
}

TopologyNodeItem::~TopologyNodeItem() = default;

void TopologyNodeItem::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setRect(highlighted ? QRectF(-7, -7, 14, 14) : QRectF(-5, -5, 10, 10));
}

// Hides QGraphicsItem::setSelected, which is not virtual, so a call through a base pointer does
// not come here.
void TopologyNodeItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setBrush(QBrush(selected ? HalcyteColours::red : topologyNodeColour));
}

void TopologyNodeItem::paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget)
{
    // The view does not save the painter around each item.
    QPen const pen = painter->pen();
    QBrush const brush = painter->brush();
    bool const antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsEllipseItem::paint(painter, option, widget);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setPen(pen);
    painter->setBrush(brush);
}
