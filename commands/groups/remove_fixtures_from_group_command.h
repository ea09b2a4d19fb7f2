#pragma once

#include <commands/groups/add_fixtures_to_group_command.h>

#include <functional>

// Takes fixtures out of their groups, keeping their place and angle on the
// canvas; a group left without fixtures goes, and comes back on undo. GUI
// thread.
class RemoveFixturesFromGroupCommand : public AddFixturesToGroupCommand
{
public:
    using Confirm = std::function<bool()>;

    // `confirm` is asked, at most once, when the first group (by id) that the
    // removal empties is placed by a stored position preset: that placement
    // is lost.
    RemoveFixturesFromGroupCommand(bitvector const& fixtureIds, Confirm confirm);
    ~RemoveFixturesFromGroupCommand() override;

    // Refuses silently when no fixture belongs to a group or the user
    // declines.
    bool prepare() override;

private:
    bitvector m_fixtures;
    Confirm m_confirm;
};
