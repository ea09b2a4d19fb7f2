/*
 * Paints one box that spans every trunk row and writes each trunk's name level with that row's
 * units. The geometry is fixed at construction from the trunk count, while names and colours are
 * read from the shared internals at each paint, so a changed count or error shows only after a
 * repaint.
 */
#include "processor_scene_item.h"

#include "network_topology_scene_internals.h"

#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QApplication>
#include <QPainter>

using Internals = NetworkTopologySceneInternals;

ProcessorSceneItem::ProcessorSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                                       QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_internals(internals)
{
    unsigned int const trunks = internals->getPlatformDefinition().getTrunkCount();
    // Two trunks give a box 60 wide and 300 high before scaling.
    m_rect = QRectF(Gorvik::dpiScaled(Internals::margin), Gorvik::dpiScaled(Internals::margin),
                    Gorvik::dpiScaled(Internals::boxSize), Gorvik::dpiScaled(Internals::rowHeight * trunks));
    m_font = QFont();
    m_font.setPointSizeF(QApplication::font().pointSizeF() * 2);
}

ProcessorSceneItem::~ProcessorSceneItem() = default;

QRectF ProcessorSceneItem::boundingRect() const
{
    return m_rect;
}

void ProcessorSceneItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    painter->setPen(HalcyteColours::midLightGrey);
    painter->setBrush(Qt::black);
    // The outline is drawn one pixel beyond the right and bottom of a rectangle, so it is shrunk
    // to stay inside boundingRect().
    painter->drawRect(m_rect.adjusted(0, 0, -1, -1));
    painter->setFont(m_font);
    PlatformDefinition const& definition = m_internals->getPlatformDefinition();
    for (unsigned int i = 0; i < definition.getTrunkCount(); ++i) {
        QRectF const text(Gorvik::dpiScaled(Internals::margin),
                          Gorvik::dpiScaled(Internals::rowHeight * i + Internals::margin),
                          Gorvik::dpiScaled(Internals::boxSize), Gorvik::dpiScaled(Internals::boxSize));
        // The panel count is tested first, so a trunk without panels stays grey even when the
        // monitor reports an error for it.
        if (m_internals->getTrunkPanelCount(i) == 0)
            painter->setPen(HalcyteColours::midLightGrey);
        else if (m_internals->redundancyErrorMonitor().hasVQError(i))
            painter->setPen(HalcyteColours::red);
        else
            painter->setPen(HalcyteColours::white);
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignVCenter, definition.getTrunkName(i));
    }
}
