#pragma once

#include <commands/canvas/canvas_property_command.h>

// Sets the canvas grid's spacing. Consecutive changes merge into one undo
// step.
class SetCanvasGridSpacingCommand : public CanvasPropertyCommand<quint16>
{
public:
    explicit SetCanvasGridSpacingCommand(unsigned short value);
    ~SetCanvasGridSpacingCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};
