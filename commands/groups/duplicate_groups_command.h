#pragma once

#include <commands/archive_command.h>
#include <commands/fixtures/delete_fixture_undo_data.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

// Records a duplicate-drag of groups: the copies exist already
// (duplicateGroups made them when the drag started). The first run moves the
// copies by the drag offset; undo removes their fixtures, which takes the
// emptied copies with them (announcing the removal first); later runs bring
// the same objects back. GUI thread.
class DuplicateGroupsCommand : public ArchiveCommand
{
public:
    DuplicateGroupsCommand(bitvector const& copiedGroupIds, QPointF const& offset, QUndoCommand* parent = nullptr);
    ~DuplicateGroupsCommand() override;

    bitvector const& groupIds() const { return m_groups; }
    bitvector const& fixtureIds() const { return m_fixtures; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    bitvector m_fixtures;
    bitvector m_groups;
    QPointF m_offset;
    DeleteFixtureUndoData m_removal;
};
