#pragma once

#include <commands/archive_command.h>
#include <commands/groups/delete_group_undo_data.h>
#include <commands/groups/group_preset_data.h>
#include <commands/hidden_marker_override_operation.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

#include <list>
#include <map>

// Moves fixtures into a group (or, through RemoveFixturesFromGroupCommand,
// out of their groups). A moved fixture keeps its place and angle on the
// canvas: its position and rotation are converted from its old group's frame
// to the new one's. A group that a run leaves without fixtures is removed
// with its preset entries, live-control slots and hidden-marker override,
// and comes back, before any fixture rejoins it, on the opposite run. Root
// nodes and fixtures already in the target group are not moved. GUI thread.
class AddFixturesToGroupCommand : public ArchiveCommand
{
public:
    // One fixture's change of group. Before a run, position and rotation are
    // what the fixture takes in that run; each run exchanges them with the
    // fixture's and exchanges the two group ids, ready for the opposite run.
    struct Move {
        QPointF position;
        double rotation = 0;
        unsigned int groupLeft = 0xFFFFFFFF;
        unsigned int groupJoined = 0xFFFFFFFF;
    };

    AddFixturesToGroupCommand(bitvector const& fixtureIds, unsigned int groupId);
    AddFixturesToGroupCommand(bitvector const& fixtureIds, unsigned int groupId, TitleFunction const& title);
    ~AddFixturesToGroupCommand() override;

    // Refuses silently when no fixture moves, or when the target group or
    // every moving fixture is gone.
    bool prepare() override;

    // Keyed by fixture id.
    std::map<unsigned, Move> const& moves() const { return m_moves; }

protected:
    // Fills the moves from the project as it is now.
    void init(bitvector const& fixtureIds, unsigned int groupId);
    // The one body of both directions.
    void archiveEdit();
    // Drops the moves of fixtures the project no longer holds; false when the
    // target group is gone or no move is left.
    bool keepExistingMoves();

    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    std::map<unsigned, Move> m_moves;
    std::list<DeleteGroupUndoData> m_groupRecords;
    std::map<unsigned, GroupPresetData> m_presetData;
    HiddenMarker::Operation::OverrideUndoData m_overrideData;
    unsigned int m_groupId = 0xFFFFFFFF;
};
