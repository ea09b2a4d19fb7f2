#pragma once

#include <commands/canvas/canvas_property_command.h>

// Shows or hides the group names on the canvas; refused when unchanged.
class SetGroupNamesVisibleCommand : public CanvasPropertyCommand<bool>
{
public:
    explicit SetGroupNamesVisibleCommand(bool value);
    ~SetGroupNamesVisibleCommand() override;

    bool prepare() override;
};
