#pragma once

#include <commands/canvas/canvas_property_command.h>

// Shows or hides the canvas background image; refused when unchanged.
class SetCanvasBackgroundVisibleCommand : public CanvasPropertyCommand<bool>
{
public:
    explicit SetCanvasBackgroundVisibleCommand(bool value);
    ~SetCanvasBackgroundVisibleCommand() override;

    bool prepare() override;
};
