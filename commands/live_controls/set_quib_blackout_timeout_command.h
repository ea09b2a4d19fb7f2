#pragma once

#include <commands/live_controls/set_quib_properties_command.h>

#include <set>

// Sets after how many minutes the screens of data-distribution units black
// out; 0 is never.
class SetQuibBlackoutTimeoutCommand : public SetQuibPropertiesCommand
{
public:
    // The field holds 0 to 255; a larger value is taken as 255.
    SetQuibBlackoutTimeoutCommand(std::set<QuibPosition> const& positions, unsigned int value);
    ~SetQuibBlackoutTimeoutCommand() override;
};
