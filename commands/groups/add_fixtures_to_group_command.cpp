/*
 * Works out, while the command is built, where a fixture must sit in its new group's frame to stay
 * put on the canvas, and stores that as a move. A run then swaps the moves with the fixtures'
 * values, so the same body leads forward and back. Groups left empty by a run are collected and
 * removed after the loop; an undo starts by putting back what the redo removed.
 */
#include <commands/groups/add_fixtures_to_group_command.h>

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/transforms/fixture_rotation.h>
#include <commands/groups/fixtures_removed_from_group_event.h>
#include <commands/groups/group_command_events_p.h>
#include <commands/groups/group_command_support_p.h>
#include <commands/operations/group_operations.h>

#include <QObject>

#include <cmath>
#include <utility>

namespace {

// The point turned by `degrees` about `centre`.
QPointF addFixturesTurned(QPointF const& point, double degrees, QPointF const& centre)
{
    double const radians = degrees * M_PI / 180.0;
    return HalcyteOperations::rotate(point, std::sin(radians), std::cos(radians), centre);
}

} // namespace

AddFixturesToGroupCommand::AddFixturesToGroupCommand(bitvector const& fixtureIds, unsigned int groupId)
    : AddFixturesToGroupCommand(fixtureIds, groupId, [] { return QObject::tr("Add Fixtures To Group"); })
{
}

AddFixturesToGroupCommand::AddFixturesToGroupCommand(bitvector const& fixtureIds, unsigned int groupId,
                                                     TitleFunction const& title)
    : ArchiveCommand(title)
{
    init(fixtureIds, groupId);
}

AddFixturesToGroupCommand::~AddFixturesToGroupCommand() = default;

void AddFixturesToGroupCommand::init(bitvector const& fixtureIds, unsigned int groupId)
{
    m_moves.clear();
    m_groupId = groupId;
    if (groupId != GroupCommandSupport::noGroup && !GroupCommandSupport::storedGroup(groupId))
        return;
    double const half = GroupCommandSupport::halfPixel();
    QPointF const halfPixel(half, half);
    HalcyteOperations::detail::forEachId(fixtureIds, [&](unsigned fixtureId) {
        Archive::ConstObjectPtr<Fixture> const fixture = GroupCommandSupport::storedFixture(fixtureId);
        // For the noGroup target this test also drops fixtures that belong to no group, since
        // their group id equals the target.
        if (!fixture || fixture->groupId() == groupId || GroupCommandSupport::isRootNode(*fixture))
            return;
        Move move;
        move.position = fixture->position();
        move.rotation = fixture->rotation();
        move.groupLeft = fixture->groupId();
        move.groupJoined = groupId;
        if (move.groupLeft != GroupCommandSupport::noGroup) {
            // From the old group's frame to the canvas.
            PositionPreset::Transformation const left = GroupCommandSupport::placement(move.groupLeft);
            // The pivot is the anchor less half a pixel in the group's own frame, so the turn has
            // to come before the offset is added. Without rotations, (2, 3) in a group at (10, 5)
            // is (12, 8) on the canvas, and (8, 4) in a group at (4, 4).
            if (left.rotation != 0)
                move.position = addFixturesTurned(move.position, left.rotation, left.anchor - halfPixel);
            move.position += left.offset;
            move.rotation += left.rotation;
        }
        if (groupId != GroupCommandSupport::noGroup) {
            // From the canvas to the new group's frame.
            PositionPreset::Transformation const joined = GroupCommandSupport::placement(groupId);
            // The inverse of the step above, in reverse order: the point is still on the canvas,
            // so the pivot includes the new group's offset, and the offset is taken off after the
            // turn.
            if (joined.rotation != 0)
                move.position =
                    addFixturesTurned(move.position, -joined.rotation, joined.offset + joined.anchor - halfPixel);
            move.position -= joined.offset;
            move.rotation -= joined.rotation;
        }
        // Angles add up across frames: 30 in a group turned by 20, moved to a group turned by 45,
        // gives 30 + 20 - 45 = 5.
        move.rotation = HalcyteOperations::normalisedRotation(move.rotation);
        m_moves.emplace(fixtureId, move);
    });
}

bool AddFixturesToGroupCommand::keepExistingMoves()
{
    if (m_groupId != GroupCommandSupport::noGroup && !GroupCommandSupport::storedGroup(m_groupId))
        return false;
    // Fixtures may have gone since the moves were computed; erase returns the next iterator, so
    // the walk can go on.
    for (auto it = m_moves.begin(); it != m_moves.end();) {
        if (GroupCommandSupport::storedFixture(it->first))
            ++it;
        else
            it = m_moves.erase(it);
    }
    return !m_moves.empty();
}

bool AddFixturesToGroupCommand::prepare()
{
    return keepExistingMoves();
}

void AddFixturesToGroupCommand::archiveEdit()
{
    if (state() == 1) {
        // The groups the redo emptied exist again before fixtures rejoin them.
        HalcyteOperations::restoreGroups(m_groupRecords);
        HalcyteOperations::restoreGroupsInPresets(m_presetData);
        m_presetData.clear();
        HiddenMarker::Operation::undoSetOverrideEnabled(std::move(m_overrideData));
        // The old value may be left unspecified by the move, so a fresh one replaces it before the
        // removal below can fill it again.
        m_overrideData = HiddenMarker::Operation::OverrideUndoData();
    }
    bitvector emptied(GroupCommandSupport::groupCapacity);
    for (auto& entry : m_moves) {
        unsigned int const fixtureId = entry.first;
        Move& move = entry.second;
        Archive::ObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::modifyIfPresent<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        if (!fixture)
            continue;
        if (move.groupLeft != GroupCommandSupport::noGroup) {
            if (Archive::ObjectPtr<Group> const left =
                    HalcyteOperations::detail::modifyIfPresent<Group>(Halcyte::GROUP_ARRAY_ID, move.groupLeft)) {
                left->removeFixture(fixtureId);
                // The group is only marked here; it stays in place until the loop has gone through
                // the moves, and then the marked groups are removed together.
                if (left->fixtures().empty() && move.groupLeft < emptied.size())
                    emptied.set(move.groupLeft);
            }
        }
        if (move.groupJoined != GroupCommandSupport::noGroup) {
            if (Archive::ObjectPtr<Group> const joined =
                    HalcyteOperations::detail::modifyIfPresent<Group>(Halcyte::GROUP_ARRAY_ID, move.groupJoined))
                joined->addFixture(fixtureId);
        }
        fixture->setGroupId(move.groupJoined);
        QPointF const position = fixture->position();
        double const rotation = fixture->rotation();
        fixture->setPosition(move.position);
        fixture->setRotation(move.rotation);
        // The fixture's former values, read before the setters, go into the move, and swapping the
        // group ids turns it into the instruction for the opposite run.
        move.position = position;
        move.rotation = rotation;
        std::swap(move.groupLeft, move.groupJoined);
    }
    if (emptied.any()) {
        m_groupRecords = HalcyteOperations::removeGroups(emptied);
        m_presetData = HalcyteOperations::removeGroupsFromPresets(emptied);
        m_overrideData = HiddenMarker::Operation::setOverrideEnabled(emptied, false);
    }
}

void AddFixturesToGroupCommand::doArchiveEdit()
{
    archiveEdit();
}

void AddFixturesToGroupCommand::undoArchiveEdit()
{
    archiveEdit();
}

void AddFixturesToGroupCommand::aboutToCreateContext()
{
    // The state is still that of the previous run: 1 means an undo is coming, for which groupLeft
    // already names the group the fixtures are about to leave.
    if (state() != 1)
        return;
    bitvector leaving(Halcyte::FIXTURE_CAPACITY);
    for (auto const& entry : m_moves) {
        if (entry.second.groupLeft != entry.second.groupJoined && entry.first < leaving.size())
            leaving.set(entry.first);
    }
    GroupCommandEvents::sendIds<FixturesRemovedFromGroupEvent>(Halcyte::FIXTURE_ARRAY_ID, leaving);
}
