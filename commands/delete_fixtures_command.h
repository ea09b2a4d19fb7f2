#pragma once

#include <commands/archive_command.h>
#include <commands/canvas_properties_undo_data.h>
#include <commands/delete_fixture_undo_data.h>

#include <gorvik_core/bitvector.h>

// Removes fixtures with their links, preset entries, errors and the groups
// they empty; the canvas pitch follows the types that remain. Before every
// redo the fixtures, and the groups they empty, are taken out of the
// selection. Refused silently without fixtures. GUI thread.
class DeleteFixturesCommand : public ArchiveCommand
{
public:
    explicit DeleteFixturesCommand(bitvector const& fixtureIds, QUndoCommand* parent = nullptr);
    ~DeleteFixturesCommand() override;

    bool prepare() override;

    // The groups every member of which is being deleted (set by prepare).
    bitvector const& emptiedGroups() const { return m_emptiedGroups; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    bitvector m_ids;
    DeleteFixtureUndoData m_undoData;
    bitvector m_emptiedGroups;
    CanvasPropertiesUndoData m_canvasUndoData;
};
