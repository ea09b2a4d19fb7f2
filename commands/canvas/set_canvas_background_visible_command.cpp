/*
 * Passes the visibility flag to the property base class, with prepare turning away a value that
 * would leave an empty undo step.
 */
#include <commands/canvas/set_canvas_background_visible_command.h>

#include <QObject>

SetCanvasBackgroundVisibleCommand::SetCanvasBackgroundVisibleCommand(bool value)
    : CanvasPropertyCommand([] { return QObject::tr("Show Background"); }, &CanvasProperties::backgroundVisible, value)
{
}

SetCanvasBackgroundVisibleCommand::~SetCanvasBackgroundVisibleCommand() = default;

bool SetCanvasBackgroundVisibleCommand::prepare()
{
    return differs();
}
