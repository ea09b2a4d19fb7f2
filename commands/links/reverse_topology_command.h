#pragma once

#include <commands/archive_command.h>
#include <commands/links/fixture_link_edits.h>

// Reverses the run of a chain from one fixture to another along ordinary
// links: P -> A -> B -> C -> D -> N becomes P -> D -> C -> B -> A -> N. The
// edits are computed from the installed fixture topology when the command is
// made; a run of fewer than two fixtures (or no topology installed) gives
// none, and the command is refused silently. GUI thread.
class ReverseTopologyCommand : public ArchiveCommand
{
public:
    ReverseTopologyCommand(quint32 firstId, quint32 lastId, QUndoCommand* parent = nullptr);

    bool prepare() override;

    HalcyteOperations::FixtureOutputEdits const& linkEdits() const { return m_linkEdits; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    HalcyteOperations::FixtureOutputEdits m_linkEdits;
};
