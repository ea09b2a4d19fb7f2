/*
 * Passes the visibility of group names to the property base class, with prepare letting only a
 * real change onto the undo stack.
 */
#include <commands/canvas/set_group_names_visible_command.h>

#include <QObject>

SetGroupNamesVisibleCommand::SetGroupNamesVisibleCommand(bool value)
    : CanvasPropertyCommand([] { return QObject::tr("Set Group Names Visible"); },
                            &CanvasProperties::groupNamesVisible, value)
{
}

SetGroupNamesVisibleCommand::~SetGroupNamesVisibleCommand() = default;

bool SetGroupNamesVisibleCommand::prepare()
{
    return differs();
}
