#pragma once

#include <commands/archive_command.h>
#include <commands/association/fixture_node_address_operations.h>

// The base of the commands that give fixtures other node addresses from a
// map filled when they are made: every run exchanges the map with the
// fixtures' addresses. Refused, silently, when the map is empty. GUI thread.
class AbstractSetFixtureAssociationCommand : public ArchiveCommand
{
public:
    bool prepare() override;

    HalcyteOperations::FixtureNodeAddresses const& nodeAddresses() const { return m_nodeAddresses; }

protected:
    AbstractSetFixtureAssociationCommand(TitleFunction title, QUndoCommand* parent);

    void doArchiveEdit() override;
    void undoArchiveEdit() override;

    HalcyteOperations::FixtureNodeAddresses m_nodeAddresses;

private:
    void archiveEdit();
};
