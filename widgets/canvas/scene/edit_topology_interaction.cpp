/*
 * Looks up the topology tool afresh on each use, so a missing core or a tool of another class
 * turns the mouse calls into no-ops. Entering the state attaches the tool, connects its change
 * signal to the repaint method and pushes a status tip; leaving it takes all three back. The
 * attached flag lives on the shared controller and tells the exit whether there is a tool to
 * remove.
 */
#include "edit_topology_interaction.h"

#include "canvas_scene_private.h"
#include "halcyte_edit_topology_tool.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {

// The context is the literal name CanvasScenePrivate, not this class, so translations must be
// filed under that name to be found.
QString editTopologyStateText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

} // namespace

void EditTopologyInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    if (HalcyteEditTopologyTool* const tool = editTopologyTool())
        tool->mouseMoveEvent(&event);
}

void EditTopologyInteraction::mouseRelease(QGraphicsSceneMouseEvent& event)
{
    if (HalcyteEditTopologyTool* const tool = editTopologyTool())
        tool->mouseReleaseEvent(&event);
}

void EditTopologyInteraction::enteredEditTopologyState()
{
    m_d.setState(CanvasScenePrivate::EditTopology);
    m_d.clearSelection();
    m_d.forceEdit();
    if (m_d.onlineStateVisible())
        m_d.setOnlineStateFlags(false);
    if (HalcyteEditTopologyTool* const tool = editTopologyTool()) {
        tool->addToCanvas(&m_d);
        m_d.m_topologyToolAttached = true;
        m_connection =
            connect(tool, qOverload<QRectF>(&HalcyteEditTopologyTool::topologyChanged), this,
                    &EditTopologyInteraction::invalidateTopologyTool);
    }
    m_d.statusTips().unsetCursor();
    m_d.statusTips().push([] {
        return editTopologyStateText("Click and drag to create links, Double click or Shift+click to select a "
                                     "string, Delete to remove, Escape to finish");
    });
    m_d.invalidateScene();
}

void EditTopologyInteraction::exitedEditTopologyState()
{
    m_d.setState(CanvasScenePrivate::Idle);
    if (m_d.m_topologyToolAttached) {
        if (HalcyteEditTopologyTool* const tool = editTopologyTool())
            tool->removeFromCanvas();
        m_d.m_topologyToolAttached = false;
    }
    // If no tool was found on entry there is no live connection here, and disconnect() then only
    // returns false.
    disconnect(m_connection);
    // The types are reset before the scene is invalidated, so the repaint already draws the lines
    // as normal.
    for (CanvasLines::Line& line : m_d.links().lines())
        line.type = FixtureLinkType::Normal;
    m_d.invalidateScene();
    m_d.restoreCanvasDisplayMode();
    m_d.followOnlineStateAction();
    m_d.statusTips().pop();
}

HalcyteEditTopologyTool* EditTopologyInteraction::editTopologyTool() const
{
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    return core ? dynamic_cast<HalcyteEditTopologyTool*>(core->editTopologyTool.get()) : nullptr;
}

void EditTopologyInteraction::invalidateTopologyTool(QRectF const& rect)
{
    // QRectF is null only when width and height are both zero: 0 by 0 repaints everything, while 0
    // by 10 still goes to the scene as a rectangle.
    if (rect.isNull())
        m_d.invalidateScene();
    else
        m_d.scene()->invalidate(rect);
}
