#pragma once

#include "canvas_interaction.h"

// The colour-picker state of the canvas: the display shows the video frame
// to pick from while it lasts, and the display mode chosen before comes back
// after. Owned by the scene controller. GUI thread only.
class ColourPickerInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    void enteredColourPickerState();
    void exitedColourPickerState();
};
