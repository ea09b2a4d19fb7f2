/*
 * Enters and leaves the canvas's Ivra mode and hands its mouse moves and releases to the mode's
 * tool. Entering remembers the topology's visibility, hides it, overrides the display mode and
 * pushes a status tip. Leaving undoes these steps, so the two calls must come in pairs.
 */
#include "ivra_interaction.h"

#include "canvas_scene_private.h"
#include "halcyte_ivra_mode_tool.h"

#include <appengine/halcyte_actions.h>

#include <QAction>
#include <QCoreApplication>

namespace {

QString ivraStateText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

} // namespace

void IvraInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    m_d.ivraModeTool()->mouseMoveEvent(&event);
}

void IvraInteraction::mouseRelease(QGraphicsSceneMouseEvent& event)
{
    m_d.ivraModeTool()->mouseReleaseEvent(&event);
}

void IvraInteraction::enteredIvraModeState()
{
    m_d.setState(CanvasScenePrivate::IvraMode);
    m_d.clearSelection();
    // Saved before the topology is hidden, because exitedIvraModeState() compares against it. A
    // topology that was already hidden needs no refresh on the way in or out.
    m_d.m_topologyVisibleBeforeIvra = m_d.topologyVisible();
    if (m_d.topologyVisible()) {
        m_d.m_topologyVisible = false;
        if (HalcyteActions::showTopologyErrors)
            HalcyteActions::showTopologyErrors->setEnabled(false);
        m_d.links().updateVisibility();
        m_d.invalidateScene();
    }
    m_d.overrideCanvasDisplayMode(CanvasScenePrivate::IvraDisplay);
    m_d.statusTips().push([] {
        return ivraStateText("Move mouse cursor to select items. Hold Cmd to select multiple items.");
    });
    m_d.ivraModeTool()->initialise();
}

void IvraInteraction::exitedIvraModeState()
{
    m_d.ivraModeTool()->cleanup();
    m_d.setState(CanvasScenePrivate::Idle);
    // With the topology shown before and hidden now, the values differ and it is shown again.
    if (m_d.m_topologyVisibleBeforeIvra != m_d.topologyVisible()) {
        m_d.m_topologyVisible = m_d.m_topologyVisibleBeforeIvra;
        if (HalcyteActions::showTopologyErrors)
            HalcyteActions::showTopologyErrors->setEnabled(m_d.topologyVisible());
        m_d.links().updateVisibility();
        m_d.invalidateScene();
    }
    m_d.restoreCanvasDisplayMode();
    m_d.statusTips().pop();
}
