#pragma once

#include "canvas_interaction.h"

// The on-screen colour adjustment state of the canvas: the topology is
// hidden and the display overridden while it lasts, and the adjustment tool
// (CanvasScenePrivate::ivraModeTool()) takes the state's mouse. GUI thread
// only.
class IvraInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    // The tool's share of the mouse.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;

    void enteredIvraModeState();
    void exitedIvraModeState();
};
