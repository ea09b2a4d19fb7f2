/*
 * Collects one target rotation per stored fixture when the command is built, then exchanges those
 * targets with the project's rotations on each run. Because a run leaves the replaced values in
 * the map, do and undo share one routine and have to alternate.
 */
#include <commands/transforms/rotate_fixtures_command.h>

#include <commands/transforms/fixture_rotation.h>
#include <commands/operations/operation_access_p.h>
#include <commands/transforms/transform_command_support_p.h>

#include <QObject>

#include <utility>

RotateFixturesCommand::RotateFixturesCommand(bitvector const& fixtureIds, double angle, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Rotate Fixtures"); }, parent)
{
    HalcyteOperations::detail::forEachStoredFixture(fixtureIds, [&](unsigned id, Fixture const& fixture) {
        // A fixture at 170 turned by 20 reaches 190 and is kept as -170.
        m_rotations[id] = HalcyteOperations::normalisedRotation(fixture.rotation() + angle);
    });
}

RotateFixturesCommand::RotateFixturesCommand(std::map<unsigned, double> const& rotations, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Rotate Fixtures"); }, parent)
{
    bitvector ids;
    for (auto const& entry : rotations) {
        // A bit must exist before it is set: id 7 needs a size of 8.
        if (ids.size() <= entry.first)
            ids.resize(entry.first + 1);
        ids.set(entry.first);
    }
    HalcyteOperations::detail::forEachStoredFixture(
        ids, [&](unsigned id, Fixture const&) { m_rotations[id] = rotations.at(id); });
}

RotateFixturesCommand::~RotateFixturesCommand() = default;

int RotateFixturesCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool RotateFixturesCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<RotateFixturesCommand const*>(other);
    // After its run this command already holds the rotations from before the first turn, so
    // accepting the newer one needs no copying. A differing id set would leave some fixtures
    // without an undo value.
    return newer && HalcyteOperations::detail::sameFixtureIds(m_rotations, newer->m_rotations);
}

void RotateFixturesCommand::doArchiveEdit()
{
    archiveEdit();
}

void RotateFixturesCommand::undoArchiveEdit()
{
    archiveEdit();
}

void RotateFixturesCommand::archiveEdit()
{
    for (auto& entry : m_rotations) {
        Archive::ObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first);
        double const previous = fixture->rotation();
        fixture->setRotation(entry.second);
        entry.second = previous;
    }
}
