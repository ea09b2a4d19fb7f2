#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/live_control/live_control_profile.h>

// Switches live control on or off.
class SetLiveControlEnabledCommand : public SingletonFieldCommand<LiveControlProfile, bool>
{
public:
    explicit SetLiveControlEnabledCommand(bool value, QUndoCommand* parent = nullptr);
    ~SetLiveControlEnabledCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
