#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/failover/failover_properties.h>

// Sets this processor's role in a redundant pair.
class SetFailoverRole : public SingletonFieldCommand<FailoverProperties, FailoverRole>
{
public:
    explicit SetFailoverRole(FailoverRole value);
    ~SetFailoverRole() override;

    // False, silently, when the value is the stored one.
    bool prepare() override;
};
