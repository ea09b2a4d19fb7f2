/*
 * Dissolves groups while leaving their fixtures in place on the canvas. For a group, the run frees
 * the members, converts their geometry with the edit preset's placement, keeps an undo record and
 * removes the object; preset entries and overrides go last, for all groups together. Undo walks
 * the records, restoring a group before its members point to it, and reverses the geometry steps.
 * Prepare narrows the ids to existing groups and may ask for confirmation.
 */
#include <commands/groups/delete_groups_command.h>

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/groups/group_command_events_p.h>
#include <commands/groups/group_command_support_p.h>
#include <commands/operations/group_operations.h>
#include <commands/live_control_tracker.h>
#include <commands/object_removed_event.h>

#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <QObject>

#include <utility>

namespace {

// The group's members that the project holds.
bitvector deleteGroupsMembers(Group const& group)
{
    bitvector members = group.fixtureIds();
    // A group could list ids whose fixtures the project does not hold; without this step the edits
    // would be asked to change them.
    HalcyteOperations::detail::forEachId(members, [&](unsigned id) {
        if (!GroupCommandSupport::storedFixture(id))
            members.reset(id);
    });
    return members;
}

} // namespace

DeleteGroupsCommand::DeleteGroupsCommand(unsigned int groupId, Confirm confirm)
    : DeleteGroupsCommand(bitvector(GroupCommandSupport::groupCapacity), std::move(confirm))
{
    // An id beyond the capacity leaves the set empty, and prepare then refuses.
    if (groupId < m_groups.size())
        m_groups.set(groupId);
}

DeleteGroupsCommand::DeleteGroupsCommand(bitvector const& groupIds, Confirm confirm)
    : ArchiveCommand([] { return QObject::tr("Ungroup Fixtures"); })
    , m_groups(groupIds)
    , m_confirm(std::move(confirm))
{
}

DeleteGroupsCommand::~DeleteGroupsCommand() = default;

bool DeleteGroupsCommand::prepare()
{
    m_groups = GroupCommandSupport::existingGroups(m_groups);
    if (m_groups.none())
        return false;
    Archive::ConstObjectPtr<GroupUsageTracker> const usage(Archive::get(Halcyte::groupUsageTag));
    if (!usage)
        return true;
    for (auto id = m_groups.find_first(); id != bitvector::npos; id = m_groups.find_next(id)) {
        // The first group with a position preset settles it: the callback runs at most once, and
        // its answer decides for all the groups.
        if (usage->groupHasPositionPreset(unsigned(id)))
            return m_confirm();
    }
    return true;
}

void DeleteGroupsCommand::doArchiveEdit()
{
    m_groupRecords.clear();
    HalcyteOperations::detail::forEachId(m_groups, [this](unsigned groupId) {
        Archive::ConstObjectPtr<Group> const group = GroupCommandSupport::storedGroup(groupId);
        if (!group)
            return;
        bitvector const members = deleteGroupsMembers(*group);
        HalcyteOperations::setGroupIdInFixtures(members, GroupCommandSupport::noGroup);
        // Must be read while the presets still hold the group; their entries are removed after
        // this loop.
        PositionPreset::Transformation const transformation = GroupCommandSupport::placement(groupId);
        // Turned first, then moved: the pivot is in the group's own frame.
        if (transformation.rotation != 0)
            HalcyteOperations::rotateFixtures(members, transformation.rotation, transformation.anchor);
        HalcyteOperations::offsetFixtureGeometry(members, transformation.offset);
        DeleteGroupUndoData record;
        // The record keeps the group object itself, and undo reads both the id and the member list
        // back from it.
        record.group = group;
        record.transformation = transformation;
        record.liveControlIndexes = HalcyteOperations::removeGroupFromLiveControls(groupId);
        LiveControlTracker::get().clearControlled(groupId);
        m_groupRecords.push_back(std::move(record));
        Archive::removeObject(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase);
    });
    // After the fixtures were converted with the edit preset's placements.
    m_presetData = HalcyteOperations::removeGroupsFromPresets(m_groups);
    m_overrideData = HiddenMarker::Operation::setOverrideEnabled(m_groups, false);
}

void DeleteGroupsCommand::undoArchiveEdit()
{
    for (DeleteGroupUndoData const& record : m_groupRecords) {
        Archive::restoreObject(Halcyte::GROUP_ARRAY_ID, record.group, Archive::CurrentDatabase);
        unsigned int const groupId = record.group->getObjectId();
        bitvector const members = deleteGroupsMembers(*record.group);
        HalcyteOperations::setGroupIdInFixtures(members, groupId);
        PositionPreset::Transformation const& transformation = record.transformation;
        // The opposite order of the run: the offset comes off first, which brings the fixtures
        // back into the group's frame, where the anchor is the pivot. An offset of (10, 5) takes
        // (12, 8) to (2, 3) before the turn back.
        HalcyteOperations::offsetFixtureGeometry(members, -transformation.offset);
        if (transformation.rotation != 0)
            HalcyteOperations::rotateFixtures(members, -transformation.rotation, transformation.anchor);
        if (!record.liveControlIndexes.empty()) {
            Archive::ObjectPtr<LiveControlProfile> const profile =
                HalcyteOperations::detail::modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
            HalcyteOperations::assignGroupToLiveControls(*profile, record.liveControlIndexes, groupId);
            LiveControlProfileTemplate::PropertySet const properties =
                profile->getControllableProperties(record.liveControlIndexes);
            // Marks the group as controlled again for the properties its slots cover, which the
            // run had cleared.
            LiveControlTracker::get().setControlled(groupId, bitvector(properties.size(), properties.to_ulong()));
        }
    }
    m_groupRecords.clear();
    // Only after the fixtures were converted back with the kept placements.
    HalcyteOperations::restoreGroupsInPresets(m_presetData);
    HiddenMarker::Operation::undoSetOverrideEnabled(std::move(m_overrideData));
    m_overrideData = HiddenMarker::Operation::OverrideUndoData();
}

void DeleteGroupsCommand::aboutToCreateContext()
{
    // Any state but 1 means the groups are about to go, so their removal is announced first.
    if (state() != 1)
        GroupCommandEvents::sendIds<ObjectRemovedEvent>(Halcyte::GROUP_ARRAY_ID, m_groups);
}
