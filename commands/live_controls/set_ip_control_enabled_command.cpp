/*
 * Builds an undoable switch of the IP control profile's enabled flag: the constructor names the
 * object and the field, and the base class does the editing.
 */
#include <commands/live_controls/set_ip_control_enabled_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetIpControlEnabledCommand::SetIpControlEnabledCommand(bool value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set IP Controls Enabled"); },
                            Halcyte::ipControlProfileTag, &IpControlProfile::enabled, bool(value), parent)
{
}

SetIpControlEnabledCommand::~SetIpControlEnabledCommand() = default;

bool SetIpControlEnabledCommand::prepare()
{
    // An equal value would leave an undo step that changes nothing.
    return differs();
}
