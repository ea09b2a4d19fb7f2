#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/live_control/live_control_profile.h>

// Sets the universe the live controls arrive on.
class SetLiveControlUniverseCommand : public SingletonFieldCommand<LiveControlProfile, quint16>
{
public:
    explicit SetLiveControlUniverseCommand(unsigned short value, QUndoCommand* parent = nullptr);
    ~SetLiveControlUniverseCommand() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;

    // Every command of this class merges into the one before it, which
    // keeps the value from before the first edit.
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};
