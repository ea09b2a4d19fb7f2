/*
 * Sets the locked flag of stored fixtures by exchanging it with the flag held for each id, so do
 * and undo share archiveEdit().
 */
#include <commands/transforms/lock_fixtures_command.h>

#include <commands/transforms/transform_command_support_p.h>

#include <QObject>

LockFixturesCommand::LockFixturesCommand(bitvector const& fixtureIds, bool locked, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Fixtures Locked"); }, parent)
{
    // Ids without a stored fixture get no entry; if none is left, prepare() refuses.
    HalcyteOperations::detail::forEachStoredFixture(fixtureIds,
                                                    [&](unsigned id, Fixture const&) { m_flags[id] = locked; });
}

LockFixturesCommand::~LockFixturesCommand() = default;

bool LockFixturesCommand::prepare()
{
    return !m_flags.empty();
}

void LockFixturesCommand::doArchiveEdit()
{
    archiveEdit();
}

void LockFixturesCommand::undoArchiveEdit()
{
    archiveEdit();
}

void LockFixturesCommand::archiveEdit()
{
    for (auto& entry : m_flags) {
        Archive::ObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first);
        // Read before the flag is overwritten: locking a free fixture leaves false in the map for
        // undo.
        bool const previous = fixture->isLocked();
        fixture->setLocked(entry.second);
        entry.second = previous;
    }
}
