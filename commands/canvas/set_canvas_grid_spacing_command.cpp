/*
 * Writes the grid spacing through the property base class and merges successive changes under one
 * id.
 */
#include <commands/canvas/set_canvas_grid_spacing_command.h>

#include <QObject>

SetCanvasGridSpacingCommand::SetCanvasGridSpacingCommand(unsigned short value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Canvas Grid Spacing"); },
                            &CanvasProperties::gridSpacing, value)
{
}

SetCanvasGridSpacingCommand::~SetCanvasGridSpacingCommand() = default;

int SetCanvasGridSpacingCommand::id() const
{
    // Set once per run of the program, which gives instances a common id.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetCanvasGridSpacingCommand::mergeWith(QUndoCommand const*)
{
    return true;
}
