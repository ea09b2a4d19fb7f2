/*
 * Reuses the add-to-group command with noGroup as the target, so the edit itself and its undo come
 * from the base class. What is added here is prepare(), which finds out whether the removal
 * empties a group and asks the user if a stored position preset would lose that group's placement.
 */
#include <commands/groups/remove_fixtures_from_group_command.h>

#include <commands/groups/group_command_support_p.h>

#include <halcyte_objects/usage/group_usage_tracker.h>

#include <QObject>

#include <map>
#include <utility>

RemoveFixturesFromGroupCommand::RemoveFixturesFromGroupCommand(bitvector const& fixtureIds, Confirm confirm)
    : AddFixturesToGroupCommand(fixtureIds, GroupCommandSupport::noGroup,
                                [] { return QObject::tr("Remove Fixtures From Group"); })
    , m_fixtures(fixtureIds)
    , m_confirm(std::move(confirm))
{
}

RemoveFixturesFromGroupCommand::~RemoveFixturesFromGroupCommand() = default;

bool RemoveFixturesFromGroupCommand::prepare()
{
    if (!keepExistingMoves())
        return false;
    // Per group, the fixtures that leave it.
    std::map<unsigned, bitvector> leaving;
    HalcyteOperations::detail::forEachId(m_fixtures, [&](unsigned fixtureId) {
        Archive::ConstObjectPtr<Fixture> const fixture = GroupCommandSupport::storedFixture(fixtureId);
        if (!fixture || fixture->groupId() == GroupCommandSupport::noGroup || fixtureId >= Halcyte::FIXTURE_CAPACITY)
            return;
        // emplace leaves an existing set alone, so further fixtures of the same group join it.
        auto const inserted = leaving.emplace(fixture->groupId(), bitvector(Halcyte::FIXTURE_CAPACITY));
        inserted.first->second.set(fixtureId);
    });
    for (auto const& entry : leaving) {
        Archive::ConstObjectPtr<Group> const group = GroupCommandSupport::storedGroup(entry.first);
        // A group is emptied only when the leaving set equals its whole membership: with members 3
        // and 5, removing 3 alone asks nothing.
        if (!group || group->fixtureIds() != entry.second)
            continue;
        // The first group the removal empties decides.
        Archive::ConstObjectPtr<GroupUsageTracker> const usage(Archive::get(Halcyte::groupUsageTag));
        // Without a usage tracker no question is asked and the removal goes ahead.
        if (usage && usage->groupHasPositionPreset(entry.first))
            return m_confirm();
        return true;
    }
    return true;
}
