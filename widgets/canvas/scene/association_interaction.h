#pragma once

#include "canvas_interaction.h"

#include <QPointF>

#include <vector>

class HalcyteAssociationTool;
class QKeyEvent;

// The associate state of the canvas: the pointer chooses the association
// target, Shift acknowledges the proposal, clicks associate fixtures and the
// keys commit, discard and unwind. The fixture painter's ghost still follows
// the mouse. GUI thread only.
class AssociationInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    // The painter's share of the mouse, as in the add states.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;

    // The association tool of the user-interface core, when it is the
    // canvas's own; the associate state drives it with the events below.
    HalcyteAssociationTool* associationTool() const;
    void associationHover(QPointF const& scenePos);
    // A left click of the associate state; true when it was taken.
    bool associationClick(QGraphicsSceneMouseEvent const& event);
    void associationShift(bool pressed);
    // Return or Enter commit, Escape discards, the Undo keys unwind; true
    // when the key was taken.
    bool associationKey(QKeyEvent const& event);
    // Whether the key is one the associate state takes before the shortcuts.
    bool associationOverridesShortcut(QKeyEvent const& event) const;
    void enteredAssociateFixtureState();
    void exitedAssociateFixtureState();


private:
    std::vector<QMetaObject::Connection> m_connections;
};
