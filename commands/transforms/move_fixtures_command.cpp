/*
 * Works out a target position for each stored fixture when the command is built, then hands the
 * same map to moveFixtures() for both do and undo. That relies on the map holding the former
 * positions after a run.
 */
#include <commands/transforms/move_fixtures_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/transforms/transform_command_support_p.h>

#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <QObject>
#include <QTransform>

#include <cmath>

MoveFixturesCommand::MoveFixturesCommand(bitvector const& fixtureIds, QPointF const& offset, quint32 mergeKey,
                                         QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Move Fixtures"); }, parent)
    , m_mergeKey(mergeKey)
{
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    PositionPreset const* groups = editPreset ? editPreset->positionPreset() : nullptr;
    HalcyteOperations::detail::forEachStoredFixture(fixtureIds, [&](unsigned id, Fixture const& fixture) {
        QPointF delta = offset;
        if (fixture.groupId() != Fixture::noGroup && groups) {
            // The opposite angle takes the canvas offset into the group's frame. For a group
            // turned by 90 degrees, offset (10, 0) becomes (0, -10), which the group's rotation
            // turns back into (10, 0) on the canvas.
            double const a = -groups->transformation(fixture.groupId()).rotation * M_PI / 180.0;
            delta = QTransform(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0).map(offset);
        }
        m_positions[id] = fixture.position() + delta;
    });
}

MoveFixturesCommand::MoveFixturesCommand(std::map<unsigned, QPointF> const& positions, quint32 mergeKey,
                                         QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Move Fixtures"); }, parent)
    , m_mergeKey(mergeKey)
{
    bitvector ids;
    for (auto const& entry : positions) {
        // The set must reach past the highest id: id 7 needs at least 8 bits.
        if (ids.size() <= entry.first)
            ids.resize(entry.first + 1);
        ids.set(entry.first);
    }
    HalcyteOperations::detail::forEachStoredFixture(
        ids, [&](unsigned id, Fixture const&) { m_positions[id] = positions.at(id); });
}

MoveFixturesCommand::~MoveFixturesCommand() = default;

int MoveFixturesCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool MoveFixturesCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<MoveFixturesCommand const*>(other);
    // Nothing is copied from the newer command: this one already holds the positions from before
    // the drag, and the newer move is already in the project.
    return newer && m_mergeKey != 0xFFFFFFFF && newer->m_mergeKey == m_mergeKey
        && HalcyteOperations::detail::sameFixtureIds(m_positions, newer->m_positions);
}

void MoveFixturesCommand::doArchiveEdit()
{
    HalcyteOperations::moveFixtures(m_positions);
}

void MoveFixturesCommand::undoArchiveEdit()
{
    HalcyteOperations::moveFixtures(m_positions);
}
