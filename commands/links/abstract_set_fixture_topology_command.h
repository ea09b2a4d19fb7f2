#pragma once

#include <commands/archive_command.h>
#include <commands/links/fixture_link_edits.h>

// The base of the commands that rewrite fixture links from a map of link
// edits computed when they are made: every run exchanges the map with the
// stored links, so undo and redo alternate freely. Refused, silently, when
// the map is empty. GUI thread.
class AbstractSetFixtureTopologyCommand : public ArchiveCommand
{
public:
    bool prepare() override;

    HalcyteOperations::FixtureLinkEdits const& linkEdits() const { return m_linkEdits; }

protected:
    AbstractSetFixtureTopologyCommand(TitleFunction title, QUndoCommand* parent);

    void doArchiveEdit() override;
    void undoArchiveEdit() override;

    // Adds the edit unless its (fixture, port) has one already: the first
    // edit of an output wins.
    void addEdit(quint32 fixtureId, quint8 port, quint32 targetId);

private:
    void archiveEdit();

    HalcyteOperations::FixtureLinkEdits m_linkEdits;
};
