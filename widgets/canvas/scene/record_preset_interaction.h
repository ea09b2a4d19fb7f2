#pragma once

#include "canvas_interaction.h"
#include "canvas_scene_private.h"

// The record-preset state of the canvas: the groups show their mask while
// the user picks the groups a preset records, and the canvas returns to the
// state the recording began in, which it remembers from the controller's
// state changes. Owned by the scene controller. GUI thread only.
class RecordPresetInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    void enteredRecordPresetState();
    void exitedRecordPresetState();
    // Called by the controller on every change of its state.
    void followStateChange(CanvasScenePrivate::State oldState, CanvasScenePrivate::State newState);
    // Idle outside the record-preset state.
    CanvasScenePrivate::State stateBefore() const { return m_stateBefore; }

private:
    CanvasScenePrivate::State m_stateBefore = CanvasScenePrivate::Idle;
};
