#pragma once

#include <commands/canvas/canvas_property_command.h>

#include <QColor>

// Sets the canvas grid's colour; refused when unchanged. Consecutive changes
// merge into one undo step back to the colour before the first.
class SetCanvasGridColourCommand : public CanvasPropertyCommand<QColor>
{
public:
    explicit SetCanvasGridColourCommand(QColor const& value);
    ~SetCanvasGridColourCommand() override;

    bool prepare() override;
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};
