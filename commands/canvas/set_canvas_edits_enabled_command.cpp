/*
 * Passes the flag that permits canvas edits to the property base class, with prepare refusing a
 * value equal to the current one.
 */
#include <commands/canvas/set_canvas_edits_enabled_command.h>

#include <QObject>

SetCanvasEditsEnabledCommand::SetCanvasEditsEnabledCommand(bool value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Canvas Edits Enabled"); },
                            &CanvasProperties::canvasEditsEnabled, value)
{
}

SetCanvasEditsEnabledCommand::~SetCanvasEditsEnabledCommand() = default;

bool SetCanvasEditsEnabledCommand::prepare()
{
    return differs();
}
