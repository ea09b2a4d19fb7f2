#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/failover/failover_properties.h>

#include <functional>

// Switches failover on or off. Switching it off while the partner processor
// is seen may unsettle the network, so the user is asked first.
class SetFailoverEnabled : public SingletonFieldCommand<FailoverProperties, bool>
{
public:
    // The confirmation asks the user and returns whether to go on.
    SetFailoverEnabled(bool enabled, std::function<bool()> confirmation);
    ~SetFailoverEnabled() override;

    // False, silently, when the flag is the stored one. Switching off while
    // the partner is seen (a partner record with nothing lost) returns the
    // confirmation's answer; without a confirmation that is a refusal.
    // Only here is the user asked, never on undo or redo.
    bool prepare() override;

private:
    std::function<bool()> m_confirmation;
};
