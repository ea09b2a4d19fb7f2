#pragma once

#include <commands/canvas/canvas_property_command.h>

#include <QPointF>

// Moves the canvas background image. Consecutive moves (a drag) merge into
// one undo step.
class SetCanvasBackgroundPositionCommand : public CanvasPropertyCommand<QPointF>
{
public:
    explicit SetCanvasBackgroundPositionCommand(QPointF const& value);
    ~SetCanvasBackgroundPositionCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};
