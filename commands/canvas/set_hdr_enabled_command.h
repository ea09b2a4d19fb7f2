#pragma once

#include <commands/canvas/canvas_property_command.h>

// Switches the canvas's high dynamic range on or off; refused when unchanged.
class SetHdrEnabledCommand : public CanvasPropertyCommand<bool>
{
public:
    explicit SetHdrEnabledCommand(bool value);
    ~SetHdrEnabledCommand() override;

    bool prepare() override;
};
