#pragma once

#include <commands/archive_command.h>
#include <commands/links/fixture_link_edits.h>

// Removes the links chosen on the canvas, one per fixture: a second link of
// a fixture already added is ignored. Refused, silently, without links.
// GUI thread.
class UnlinkFixturesCommand : public ArchiveCommand
{
public:
    explicit UnlinkFixturesCommand(QUndoCommand* parent = nullptr);

    void addLink(quint32 fixtureId, quint8 port);

    bool prepare() override;

    HalcyteOperations::FixtureOutputEdits const& linkEdits() const { return m_linkEdits; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    HalcyteOperations::FixtureOutputEdits m_linkEdits;
};
