/*
 * Undo and redo are the same step here: after each swap the map holds the addresses that the
 * fixtures had before, which is exactly what the next run in the other direction has to write.
 */
#include <commands/association/abstract_set_fixture_association_command.h>

#include <utility>

AbstractSetFixtureAssociationCommand::AbstractSetFixtureAssociationCommand(TitleFunction title,
                                                                           QUndoCommand* parent)
    : ArchiveCommand(std::move(title), parent)
{
}

bool AbstractSetFixtureAssociationCommand::prepare()
{
    return !m_nodeAddresses.empty();
}

void AbstractSetFixtureAssociationCommand::doArchiveEdit()
{
    archiveEdit();
}

void AbstractSetFixtureAssociationCommand::undoArchiveEdit()
{
    archiveEdit();
}

void AbstractSetFixtureAssociationCommand::archiveEdit()
{
    HalcyteOperations::swapFixtureNodeAddresses(m_nodeAddresses);
}
