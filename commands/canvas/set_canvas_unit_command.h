#pragma once

#include <commands/canvas/canvas_property_command.h>

// Sets the unit in which the canvas shows lengths. Physical units mean
// something only on an interpolated canvas, so they are refused elsewhere;
// pixels are taken whenever they differ.
class SetCanvasUnitCommand : public CanvasPropertyCommand<CanvasUnit>
{
public:
    explicit SetCanvasUnitCommand(CanvasUnit value);
    ~SetCanvasUnitCommand() override;

    bool prepare() override;
};
