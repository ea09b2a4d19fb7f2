/*
 * Builds a group around loose fixtures and takes it apart again. The first run creates the group
 * from the fixtures' bounding rectangle; undo deletes it and keeps the object and its placement,
 * from which later runs restore it. In both cases the fixtures then get the group id and are
 * shifted by the group's offset. The hooks around the archive context announce the group and
 * forget an id whose first run did not commit.
 */
#include <commands/groups/create_group_command.h>

#include <commands/operations/capacity_operations.h>
#include <commands/groups/fixture_bounds_source.h>
#include <commands/operations/fixture_geometry_operations.h>
#include <commands/groups/group_command_events_p.h>
#include <commands/groups/group_command_support_p.h>
#include <commands/operations/group_operations.h>
#include <commands/object_created_event.h>
#include <commands/object_removed_event.h>

#include <QObject>
#include <QRectF>
#include <QtDebug>

namespace {

// Keeps the fixtures the project holds that are neither root nodes nor
// members of a group.
bitvector createGroupMembers(bitvector const& fixtureIds)
{
    bitvector members(fixtureIds.size());
    HalcyteOperations::detail::forEachId(fixtureIds, [&](unsigned id) {
        Archive::ConstObjectPtr<Fixture> const fixture = GroupCommandSupport::storedFixture(id);
        if (fixture && fixture->groupId() == Fixture::noGroup && !GroupCommandSupport::isRootNode(*fixture))
            members.set(id);
    });
    return members;
}

} // namespace

CreateGroupCommand::CreateGroupCommand(bitvector const& fixtureIds)
    : ArchiveCommand([] { return QObject::tr("Group Fixtures"); })
    , m_fixtures(createGroupMembers(fixtureIds))
{
}

CreateGroupCommand::~CreateGroupCommand() = default;

bool CreateGroupCommand::prepare()
{
    // The project may have changed since the command was built.
    m_fixtures = createGroupMembers(m_fixtures);
    if (m_fixtures.none())
        return false;
    // Checked after the members, so that an empty selection refuses without a capacity message.
    HalcyteOperations::Result const capacity = HalcyteOperations::hasCapacityForGroups(1);
    if (!capacity) {
        setErrorMessage(capacity.assume_error());
        return false;
    }
    if (!FixtureBoundsSource::installed()) {
        qWarning() << "CreateGroupCommand: no canvas geometry is installed; the group cannot be placed";
        return false;
    }
    return true;
}

void CreateGroupCommand::doArchiveEdit()
{
    QPointF offset;
    if (state() == 0) {
        FixtureBoundsSource const* const bounds = FixtureBoundsSource::installed();
        // Measured before the shift below, while the fixtures' positions are still canvas
        // positions.
        QRectF const rectangle = bounds ? bounds->fixturesBoundingRect(m_fixtures, false) : QRectF();
        offset = HalcyteOperations::createGroup(m_fixtures, m_groupId, rectangle);
    } else {
        offset = HalcyteOperations::restoreGroup(m_groupId, m_removedGroup, m_removedTransformation);
    }
    HalcyteOperations::setGroupIdInFixtures(m_fixtures, m_groupId);
    // With the offset at (100, 50), a fixture at (120, 60) is stored as (20, 10), which is the
    // same point on the canvas.
    HalcyteOperations::offsetFixtureGeometry(m_fixtures, -offset);
}

void CreateGroupCommand::undoArchiveEdit()
{
    // Fills the removed group and its transformation, the two values a later redo hands to
    // restoreGroup.
    HalcyteOperations::deleteGroup(m_fixtures, m_groupId, m_removedGroup, m_removedTransformation);
}

void CreateGroupCommand::aboutToCreateContext()
{
    if (state() == 1)
        GroupCommandEvents::sendId<ObjectRemovedEvent>(Halcyte::GROUP_ARRAY_ID, m_groupId);
}

void CreateGroupCommand::contextCommitted()
{
    m_committed = true;
    if (state() == 0)
        GroupCommandEvents::sendId<ObjectCreatedEvent>(Halcyte::GROUP_ARRAY_ID, m_groupId);
}

void CreateGroupCommand::contextDestroyed()
{
    // A first run that failed made no group: the id it was handed may go to
    // another group later, which an undo must not remove.
    if (state() == 0 && !m_committed)
        m_groupId = 0xFFFFFFFF;
    // Cleared after a run, so that its commit cannot vouch for a later one.
    m_committed = false;
}
