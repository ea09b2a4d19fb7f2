/*
 * Pairs the controller's picker state with its display override; in both directions the state
 * changes first and the display mode second.
 */
#include "colour_picker_interaction.h"

#include "canvas_scene_private.h"

void ColourPickerInteraction::enteredColourPickerState()
{
    m_d.setState(CanvasScenePrivate::ColourPicker);
    m_d.overrideCanvasDisplayMode(CanvasScenePrivate::ColourPickerDisplay);
}

void ColourPickerInteraction::exitedColourPickerState()
{
    m_d.setState(CanvasScenePrivate::Idle);
    m_d.restoreCanvasDisplayMode();
}
