/*
 * Writes the grid colour through the property base class; prepare filters out equal colours, while
 * the shared id lets Qt merge successive ones.
 */
#include <commands/canvas/set_canvas_grid_colour_command.h>

#include <QObject>

SetCanvasGridColourCommand::SetCanvasGridColourCommand(QColor const& value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Canvas Grid Colour"); }, &CanvasProperties::gridColour, value)
{
}

SetCanvasGridColourCommand::~SetCanvasGridColourCommand() = default;

bool SetCanvasGridColourCommand::prepare()
{
    return differs();
}

int SetCanvasGridColourCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetCanvasGridColourCommand::mergeWith(QUndoCommand const*)
{
    // The newer command's colour is not copied here.
    return true;
}
