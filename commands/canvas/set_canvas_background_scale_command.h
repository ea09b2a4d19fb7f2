#pragma once

#include <commands/canvas/canvas_property_command.h>

// Sets the scale of the canvas background image. Consecutive changes (a drag)
// merge into one undo step.
class SetCanvasBackgroundScaleCommand : public CanvasPropertyCommand<double>
{
public:
    explicit SetCanvasBackgroundScaleCommand(double value);
    ~SetCanvasBackgroundScaleCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};
