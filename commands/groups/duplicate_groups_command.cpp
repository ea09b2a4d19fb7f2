/*
 * Takes over group copies that are already in the project, so its first run only shifts their
 * offsets in the edit preset. Undo removes the copies' fixtures into m_removal, and later runs
 * restore from that record instead of moving again.
 */
#include <commands/groups/duplicate_groups_command.h>

#include <commands/operations/fixture_removal_operations.h>
#include <commands/groups/group_command_events_p.h>
#include <commands/groups/group_command_support_p.h>
#include <commands/object_removed_event.h>

#include <QObject>

DuplicateGroupsCommand::DuplicateGroupsCommand(bitvector const& copiedGroupIds, QPointF const& offset,
                                               QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Duplicate Groups"); }, parent)
    , m_groups(copiedGroupIds)
    , m_offset(offset)
{
    // Read from the stored groups now, so the copies must exist before the command is built.
    Group::fixtureIdUnion(m_groups, m_fixtures);
}

DuplicateGroupsCommand::~DuplicateGroupsCommand() = default;

void DuplicateGroupsCommand::doArchiveEdit()
{
    if (state() != 0) {
        HalcyteOperations::restoreFixtures(m_removal);
        return;
    }
    PositionPreset& placements = GroupCommandSupport::modEditPositionPart();
    HalcyteOperations::detail::forEachId(m_groups, [&](unsigned groupId) {
        // An offset of (10, 5) dragged by (3, -2) becomes (13, 3).
        placements.swapOffset(groupId, placements.transformation(groupId).offset + m_offset);
    });
}

void DuplicateGroupsCommand::undoArchiveEdit()
{
    HalcyteOperations::removeFixtures(m_fixtures, m_removal);
}

void DuplicateGroupsCommand::aboutToCreateContext()
{
    // State 1 means an undo is coming; listeners hear of it while the ids still name stored
    // objects.
    if (state() == 1)
        GroupCommandEvents::sendIds<ObjectRemovedEvent>(Halcyte::GROUP_ARRAY_ID, m_groups,
                                                        {{Halcyte::FIXTURE_ARRAY_ID, m_fixtures}});
}
