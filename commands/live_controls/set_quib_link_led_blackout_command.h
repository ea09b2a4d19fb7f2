#pragma once

#include <commands/live_controls/set_quib_properties_command.h>

#include <set>

// Sets whether the LEDs of data-distribution units black out with their
// screens.
class SetQuibLinkLedBlackoutCommand : public SetQuibPropertiesCommand
{
public:
    SetQuibLinkLedBlackoutCommand(std::set<QuibPosition> const& positions, bool value);
    ~SetQuibLinkLedBlackoutCommand() override;
};
