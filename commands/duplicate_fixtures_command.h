#pragma once

#include <commands/archive_command.h>
#include <commands/delete_fixture_undo_data.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

// Records a duplicate-drag: the copies exist already (duplicateFixtures made
// them when the drag started). The first run moves them by the drag offset;
// undo removes them (deselecting them first), later runs bring them back.
class DuplicateFixturesCommand : public ArchiveCommand
{
public:
    DuplicateFixturesCommand(bitvector const& duplicateIds, QPointF const& offset, QUndoCommand* parent = nullptr);
    ~DuplicateFixturesCommand() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    bitvector m_ids;
    DeleteFixtureUndoData m_undoData;
    QPointF m_offset;
};
