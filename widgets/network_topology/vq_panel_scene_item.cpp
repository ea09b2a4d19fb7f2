/*
 * Draws one box per trunk with the number of panels the scene internals report for it. The refresh
 * methods each compare or re-read one input (count, redundancy type, error state) and then let
 * wantedVisible() decide whether the box shows. The rectangle comes from the trunk index, while
 * boundingRect() adds the shift for a loop on the fly. The box starts hidden and follows
 * redundantLoopsChanged by itself; the other refreshes wait for a caller.
 */
#include "vq_panel_scene_item.h"

#include "network_topology_scene_internals.h"

#include <appengine/topology/redundancy_error_monitor.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QGraphicsScene>
#include <QPainter>

using Internals = NetworkTopologySceneInternals;

VQPanelSceneItem::VQPanelSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                                   QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_internals(internals)
{
    setVisible(false);
    connect(internals.get(), &Internals::redundantLoopsChanged, this, [this] { refreshRedundancyType(); });
}

VQPanelSceneItem::~VQPanelSceneItem() = default;

void VQPanelSceneItem::setTrunkIndex(unsigned int trunk)
{
    m_trunk = trunk;
    QRectF const rect = Internals::getVQRect(trunk);
    if (Internals::rectsDiffer(rect, m_rect)) {
        prepareGeometryChange();
        m_rect = rect;
    }
}

// Type 2 hides a box that has panels, unless the monitor reports a VQ error for the trunk; then
// both ends show their own box.
bool VQPanelSceneItem::wantedVisible() const
{
    return m_panelCount != 0
           && (m_redundancyType != 2 || m_internals->redundancyErrorMonitor().hasVQError(m_trunk));
}

void VQPanelSceneItem::refreshPanelCount()
{
    // A trunk that isn't a direct connect one counts as 0, which hides the box.
    unsigned int const count = m_internals->isDirectConnectTrunk(m_trunk) ? m_internals->getTrunkPanelCount(m_trunk) : 0;
    if (count == m_panelCount)
        return;
    m_panelCount = count;
    bool const wasVisible = isVisible();
    setVisible(wantedVisible());
    update();
    // A change of visibility repaints the whole scene; a new count alone repaints just this box.
    if (wasVisible != isVisible() && scene())
        scene()->update();
}

void VQPanelSceneItem::refreshRedundancyType()
{
    quint8 const type = m_internals->getRedundancyType(m_trunk);
    if (type == m_redundancyType)
        return;
    // Must come before the new type is stored: boundingRect() depends on the type, and the scene
    // has to learn of the change while the old rectangle still holds.
    prepareGeometryChange();
    m_redundancyType = type;
    setVisible(wantedVisible());
    update();
}

void VQPanelSceneItem::refreshVisibility()
{
    // A VQ error that came or went moves the box of a loop as well.
    prepareGeometryChange();
    setVisible(wantedVisible());
}

QRectF VQPanelSceneItem::boundingRect() const
{
    if (m_redundancyType == 1 && !m_internals->redundancyErrorMonitor().hasVQError(m_trunk))
        return m_rect.translated(0, Gorvik::dpiScaled(Internals::rowHeight / 2));
    return m_rect;
}

void VQPanelSceneItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    QRectF const rect = boundingRect();
    painter->setPen(HalcyteColours::midLightGrey);
    painter->setBrush(Qt::black);
    // The outline is drawn one pixel past the right and bottom of the given rectangle, so both are
    // pulled in by 1 to stay inside boundingRect().
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(QColor(Qt::white));
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_panelCount));
}
