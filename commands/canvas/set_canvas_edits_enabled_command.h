#pragma once

#include <commands/canvas/canvas_property_command.h>

// Allows or forbids editing on the canvas; refused when unchanged.
class SetCanvasEditsEnabledCommand : public CanvasPropertyCommand<bool>
{
public:
    explicit SetCanvasEditsEnabledCommand(bool value);
    ~SetCanvasEditsEnabledCommand() override;

    bool prepare() override;
};
