/*
 * Checks that the groups and their fixtures fit, then works in a single edit context: each stored
 * group is duplicated, added and given its source's placement, and the fixtures are copied last.
 * That order matters, because the fixture copy needs the finished map from source group ids to
 * copy ids. Capacity errors return before the context opens; an archive exception leaves it
 * uncommitted and comes back as translated text.
 */
#include <commands/groups/duplicate_groups.h>

#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/groups/group_command_support_p.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>

#include <QObject>

#include <map>

boost::outcome_v2::result<bitvector, QString> duplicateGroups(bitvector const& groupIds, unsigned int& followedGroupId)
{
    bitvector copies(GroupCommandSupport::groupCapacity);
    // Groups removed since the caller read them are not copied.
    bitvector const sources = GroupCommandSupport::existingGroups(groupIds);
    bitvector fixtures;
    Group::fixtureIdUnion(sources, fixtures);
    HalcyteOperations::Result const groupRoom = HalcyteOperations::hasCapacityForGroups(sources.count());
    if (!groupRoom)
        return groupRoom.assume_error();
    HalcyteOperations::Result const fixtureRoom = HalcyteOperations::hasCapacityForFixtures(fixtures.count(), 0);
    if (!fixtureRoom)
        return fixtureRoom.assume_error();
    // Nothing to copy is a success with an empty set, and no edit context opens.
    if (sources.none())
        return copies;

    // The loop changes the caller's id before the commit, so the old value is kept for the catch
    // block to put back.
    unsigned int const followedBefore = followedGroupId;
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        PositionPreset& placements = GroupCommandSupport::modEditPositionPart();
        std::map<unsigned, unsigned> copyIds;
        HalcyteOperations::detail::forEachId(sources, [&](unsigned sourceId) {
            Archive::ConstObjectPtr<Group> const source = GroupCommandSupport::storedGroup(sourceId);
            unsigned int copyId = GroupCommandSupport::noGroup;
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, copyId, Archive::ObjectPtr<Archive::ObjectBase>(source->duplicate()),
                               Archive::CurrentDatabase);
            copies.set(copyId);
            copyIds[sourceId] = copyId;
            // With groups 3 and 5 copied to 8 and 9, a followed id of 5 becomes 9.
            if (followedGroupId == sourceId)
                followedGroupId = copyId;
            PositionPreset::Transformation const t = GroupCommandSupport::placement(sourceId);
            placements.addGroup(copyId, t.offset, t.anchor, t.rotation);
        });
        bitvector newFixtures(Halcyte::FIXTURE_CAPACITY);
        // No fixture is followed here; this value and the new fixture ids are not read after the
        // call.
        unsigned int followedFixture = 0xFFFFFFFF;
        HalcyteOperations::duplicateFixtures(fixtures, copyIds, newFixtures, followedFixture);
        context.commit();
    } catch (Archive::archive_exception const&) {
        followedGroupId = followedBefore;
        return QObject::tr("Failed to duplicate groups. An archive exception occurred.");
    }
    return copies;
}
