#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/project/ip_control_profile.h>

// Switches the processor's IP control on or off.
class SetIpControlEnabledCommand : public SingletonFieldCommand<IpControlProfile, bool>
{
public:
    explicit SetIpControlEnabledCommand(bool value, QUndoCommand* parent = nullptr);
    ~SetIpControlEnabledCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
