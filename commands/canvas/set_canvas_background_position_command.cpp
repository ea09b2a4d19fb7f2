/*
 * Writes a new background position through the property base class, and lets Qt fold successive
 * instances together by a shared merge id.
 */
#include <commands/canvas/set_canvas_background_position_command.h>

#include <QObject>

SetCanvasBackgroundPositionCommand::SetCanvasBackgroundPositionCommand(QPointF const& value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Canvas Background Position"); },
                            &CanvasProperties::backgroundPosition, value)
{
}

SetCanvasBackgroundPositionCommand::~SetCanvasBackgroundPositionCommand() = default;

int SetCanvasBackgroundPositionCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetCanvasBackgroundPositionCommand::mergeWith(QUndoCommand const*)
{
    // Nothing is taken over from the newer command, which Qt deletes after the merge.
    return true;
}
