#pragma once

#include <commands/live_controls/set_quib_properties_command.h>

#include <set>

// Sets how long data-distribution units show their identity, in minutes.
class SetQuibShowIdTimeoutCommand : public SetQuibPropertiesCommand
{
public:
    // The field holds 0 to 255; a larger value is taken as 255.
    SetQuibShowIdTimeoutCommand(std::set<QuibPosition> const& positions, unsigned int value);
    ~SetQuibShowIdTimeoutCommand() override;
};
