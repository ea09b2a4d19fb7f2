/*
 * Collects links to cut, then swaps them with the stored ones on each run.
 */
#include <commands/links/unlink_fixtures_command.h>

#include <QObject>

UnlinkFixturesCommand::UnlinkFixturesCommand(QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Remove Fixture Topology"); }, parent)
{
}

void UnlinkFixturesCommand::addLink(quint32 fixtureId, quint8 port)
{
    // The map starts with the no-link value; after a run it holds the removed target, which undo
    // writes back.
    m_linkEdits.emplace(fixtureId, std::make_pair(port, quint32(0xFFFFFFFF)));
}

bool UnlinkFixturesCommand::prepare()
{
    return !m_linkEdits.empty();
}

void UnlinkFixturesCommand::doArchiveEdit()
{
    archiveEdit();
}

void UnlinkFixturesCommand::undoArchiveEdit()
{
    archiveEdit();
}

void UnlinkFixturesCommand::archiveEdit()
{
    HalcyteOperations::swapFixtureOutputs(m_linkEdits);
}
