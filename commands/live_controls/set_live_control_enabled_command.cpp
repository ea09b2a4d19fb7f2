/*
 * Points the generic single-field command at the live-control profile's enabled flag, which leaves
 * this class its title and its check for a real change.
 */
#include <commands/live_controls/set_live_control_enabled_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetLiveControlEnabledCommand::SetLiveControlEnabledCommand(bool value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set Controls Enabled"); },
                            Halcyte::liveControlProfileTag, &LiveControlProfile::enabled, bool(value), parent)
{
}

SetLiveControlEnabledCommand::~SetLiveControlEnabledCommand() = default;

bool SetLiveControlEnabledCommand::prepare()
{
    // Compares with the stored flag, so switching on what is already on is turned down.
    return differs();
}
