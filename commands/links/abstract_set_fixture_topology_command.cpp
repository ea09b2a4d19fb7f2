/*
 * Holds the link edits that derived constructors collect through addEdit, and swaps them with the
 * stored links on every run.
 */
#include <commands/links/abstract_set_fixture_topology_command.h>

#include <utility>

AbstractSetFixtureTopologyCommand::AbstractSetFixtureTopologyCommand(TitleFunction title, QUndoCommand* parent)
    : ArchiveCommand(std::move(title), parent)
{
}

bool AbstractSetFixtureTopologyCommand::prepare()
{
    return !m_linkEdits.empty();
}

void AbstractSetFixtureTopologyCommand::doArchiveEdit()
{
    archiveEdit();
}

void AbstractSetFixtureTopologyCommand::undoArchiveEdit()
{
    archiveEdit();
}

void AbstractSetFixtureTopologyCommand::addEdit(quint32 fixtureId, quint8 port, quint32 targetId)
{
    // Emplace leaves an existing entry alone, so derived classes must add the edit that should win
    // first.
    m_linkEdits.emplace(std::make_pair(fixtureId, port), targetId);
}

void AbstractSetFixtureTopologyCommand::archiveEdit()
{
    // Afterwards the map holds the former targets, which is why redo and undo can share this call.
    HalcyteOperations::swapFixtureLinks(m_linkEdits);
}
