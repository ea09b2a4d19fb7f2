/*
 * Places and draws the count box of one unit output, and works out the line that joins box and
 * unit. Redundancy type and cable state are cached from the scene internals, and a change of
 * either goes through refreshPanelCount(), which recounts, repositions and sets visibility in that
 * order. The position is built in steps: the output's cell from the unit's rectangle, the box
 * inside the cell, then the line between unit and box. The line is only computed here; paint()
 * draws the box and its number.
 */
#include "z7_panel_scene_item.h"

#include "network_topology_scene_internals.h"

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QPainter>

#include <cmath>

using Internals = NetworkTopologySceneInternals;

Z7PanelSceneItem::Z7PanelSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                                   QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_internals(internals)
{
    setVisible(false);
    connect(internals.get(), &Internals::redundantLoopsChanged, this, [this] { refreshRedundancyType(); });
    connect(internals.get(), &Internals::redundantLoopStatesChanged, this, [this] { refreshRedundancyState(); });
}

Z7PanelSceneItem::~Z7PanelSceneItem() = default;

QRectF Z7PanelSceneItem::boundingRect() const
{
    return m_cellRect;
}

// Type and state are both read before the single refresh, because the count, the position and the
// visibility depend on the two together.
void Z7PanelSceneItem::setPanelInterface(PanelInterface const& panelInterface)
{
    if (panelInterface == m_interface)
        return;
    m_interface = panelInterface;
    m_redundancyType = m_internals->getRedundancyType(panelInterface);
    m_cableState = m_internals->getCableRedundancyState(panelInterface);
    refreshPanelCount();
}

void Z7PanelSceneItem::refreshRedundancyType()
{
    quint8 const type = m_internals->getRedundancyType(m_interface);
    if (type == m_redundancyType)
        return;
    m_redundancyType = type;
    refreshPanelCount();
}

void Z7PanelSceneItem::refreshRedundancyState()
{
    quint8 const state = m_internals->getCableRedundancyState(m_interface);
    if (state == m_cableState)
        return;
    m_cableState = state;
    refreshPanelCount();
}

// Visibility is set after the count because shouldBeVisible() reads it. The position is brought up
// to date even for a box that ends up hidden, as its line may still be wanted.
void Z7PanelSceneItem::refreshPanelCount()
{
    // On a complete loop the strings marked as reached through the loop count too.
    m_panelCount = m_internals->getPanelCount(m_interface, m_redundancyType != 0 && m_cableState == 0);
    updatePosition();
    setVisible(shouldBeVisible());
    if (isVisible())
        update();
}

bool Z7PanelSceneItem::shouldBeVisible() const
{
    if (m_panelCount == 0)
        return false;
    // Without redundancy (type 0) the state doesn't matter. States 1 and 2 show a box at either
    // end, while state 0 shows it for type 1 and hides it for type 2, so that a complete loop
    // isn't counted twice.
    return m_redundancyType == 0 || m_cableState == 1 || m_cableState == 2 || (m_cableState == 0 && m_redundancyType == 1);
}

bool Z7PanelSceneItem::isTopologyLineVisible() const
{
    // On a complete loop the type 2 end has no box of its own but keeps its line, which runs to
    // where the shared box is expected.
    return isVisible() || (m_redundancyType == 2 && m_cableState == 0);
}

void Z7PanelSceneItem::updatePosition()
{
    QRectF const unit = m_internals->getQuibRect(m_interface);
    unsigned int const outputs = m_internals->getPlatformDefinition().getOutputsPerTrunk();
    // The output number is reduced to a place within its trunk: with 10 outputs per trunk, output
    // 13 lands in column 3. A platform with 0 outputs uses column 0 instead of dividing by zero.
    unsigned int const column = outputs ? m_interface.output % outputs : 0;
    double const cellWidth = Gorvik::dpiScaled(Internals::outputCellWidth);
    double const cellHeight = Gorvik::dpiScaled(Internals::outputCellHeight);
    // Type 2 puts the cell directly above the unit, every other type directly below it.
    double const y = m_redundancyType == 2 ? unit.y() - cellHeight : unit.y() + unit.height();
    QRectF const cell(unit.x() + cellWidth * column, y, cellWidth, cellHeight);
    if (Internals::rectsDiffer(cell, m_cellRect)) {
        prepareGeometryChange();
        m_cellRect = cell;
    }
    // These two run even when the cell stayed where it was, since the box also shifts with the
    // cable state. The line comes last because it ends at the new box.
    updatePanelRect();
    updateTopologyLine(unit);
}

void Z7PanelSceneItem::updatePanelRect()
{
    double const side = Gorvik::dpiScaled(Internals::outputBoxSize) - 1;
    double const x = m_cellRect.x() + Gorvik::dpiScaled(Internals::margin);
    // Type 2 measures from the cell's bottom edge and the others from its top, so each offset
    // starts at the side of the own unit.
    double y = m_redundancyType == 2 ? m_cellRect.y() + m_cellRect.height() - Gorvik::dpiScaled(60)
                                     : m_cellRect.y() + Gorvik::dpiScaled(30);
    // In states 1 and 2 the box moves towards its unit: up for type 1, whose cell lies below, and
    // down for type 2, whose cell lies above. Type 0 stays put.
    if (m_cableState == 1 || m_cableState == 2) {
        double const shift = Gorvik::dpiScaled(Internals::openLoopShift);
        if (m_redundancyType == 1)
            y -= shift;
        else if (m_redundancyType == 2)
            y += shift;
    }
    m_panelRect = QRectF(x, y, side, side);
}

void Z7PanelSceneItem::updateTopologyLine(QRectF const& unit)
{
    double x = m_cellRect.x() + m_cellRect.width() / 2;
    // A whole x would put a thin line on the border between two pixel columns; 120 becomes 120.5,
    // the middle of one, while 120.25 is left alone.
    if (x == std::floor(x))
        x += 0.5;
    // The box's place relative to the unit picks the side: from the unit's bottom edge down to the
    // box's top, or from just above the unit up to just below the box.
    if (m_panelRect.y() > unit.y())
        m_line = QLineF(x, unit.y() + unit.height(), x, m_panelRect.y());
    else
        m_line = QLineF(x, unit.y() - 1, x, m_panelRect.y() + m_panelRect.height() + 1);
}

void Z7PanelSceneItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    painter->setPen(HalcyteColours::midLightGrey);
    painter->setBrush(Qt::black);
    painter->drawRect(m_panelRect);
    painter->setPen(QColor(Qt::white));
    painter->drawText(m_panelRect, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_panelCount));
}
