#pragma once

#include "canvas_interaction.h"

#include <gorvik_core/bitvector.h>

#include <QPointF>
#include <QPointer>

#include <memory>

class ArchiveCommand;
class PlatformContext;
class QAction;

// Turning the selection with the rotate tool: the tool made with the scene
// (held by the controller, CanvasScenePrivate::rotateTool()), the "Rotate
// Selection" action that shows it, its anchor and angle, the turn folded
// into the project while it runs and the platform's rotation mode. The
// tool sees the mouse before any state does. GUI thread only.
class RotateInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    void createRotateTool();
    void followRotateAction();
    void setRotationPlatform(PlatformContext const* configuration);
    void initialiseRotateTool(bool setAnchor, bool setAngle, bool forceAngle);
    void initialiseRotateTool(bitvector const& fixtureIds, bool setAnchor, bool setAngle, bool forceAngle);
    std::unique_ptr<ArchiveCommand> commitRotateDrag();
    void updateRotateToolAction();
    // Screen pixels per scene unit of the view under the mouse (1 without one).
    double rotateToolScale() const;
    // The scene's share of the tool's events: true when the tool took the event.
    bool rotateToolPress(QGraphicsSceneMouseEvent const& event);
    bool rotateToolMove(QGraphicsSceneMouseEvent const& event);
    bool rotateToolRelease(QGraphicsSceneMouseEvent const& event);
    // The tool is moving its anchor or turning.
    bool rotateToolDragging() const;
    void setRotationToolVisible(bool visible);
    void rotateToolStateChanged(int oldState, int newState);
    void updateRotationAnchor(QPointF point);
    void updateRotationOfSelection(double angle);
    void commitRotationOfSelection();

private:
    QPointer<QAction> m_rotateAction;
};
