#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/failover/failover_properties.h>

#include <chrono>

// Sets how many seconds pass before the partner processor is taken for failed.
// Consecutive edits merge into one undo step.
class SetFailoverPartnerTimeout : public SingletonFieldCommand<FailoverProperties, quint16>
{
public:
    // The stored field holds 0 to 65535 seconds; a value outside is clamped.
    explicit SetFailoverPartnerTimeout(std::chrono::seconds timeout);
    ~SetFailoverPartnerTimeout() override;

    // False, silently, when the timeout is the stored one.
    bool prepare() override;

    // Every command of this class merges into the one before it, which
    // keeps the timeout from before the first edit.
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};
