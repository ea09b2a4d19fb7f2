/*
 * Writes a new background scale through the property base class and accepts merges under one id.
 */
#include <commands/canvas/set_canvas_background_scale_command.h>

#include <QObject>

SetCanvasBackgroundScaleCommand::SetCanvasBackgroundScaleCommand(double value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Canvas Background Scale"); },
                            &CanvasProperties::backgroundScale, value)
{
}

SetCanvasBackgroundScaleCommand::~SetCanvasBackgroundScaleCommand() = default;

int SetCanvasBackgroundScaleCommand::id() const
{
    // Drawn once, on the first call, so that instances share the id Qt compares before merging.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetCanvasBackgroundScaleCommand::mergeWith(QUndoCommand const*)
{
    return true;
}
