#pragma once

#include <commands/archive_command.h>
#include <commands/groups/delete_group_undo_data.h>
#include <commands/groups/group_preset_data.h>
#include <commands/hidden_marker_override_operation.h>

#include <gorvik_core/bitvector.h>

#include <functional>
#include <list>
#include <map>

// Dissolves groups: their fixtures leave them and keep their place and angle
// on the canvas, and the groups go with their entries in every preset, their
// live-control slots and their hidden-marker overrides. Undo brings back the
// same group objects under their ids with all of it. Each redo announces the
// removal first. GUI thread.
class DeleteGroupsCommand : public ArchiveCommand
{
public:
    using Confirm = std::function<bool()>;

    // `confirm` is asked, at most once, when a stored position preset places
    // one of the groups: that placement is lost.
    DeleteGroupsCommand(unsigned int groupId, Confirm confirm);
    DeleteGroupsCommand(bitvector const& groupIds, Confirm confirm);
    ~DeleteGroupsCommand() override;

    // Refuses silently when none of the groups exists any more or the user
    // declines.
    bool prepare() override;

    bitvector const& groupIds() const { return m_groups; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    bitvector m_groups;
    std::list<DeleteGroupUndoData> m_groupRecords;
    std::map<unsigned, GroupPresetData> m_presetData;
    HiddenMarker::Operation::OverrideUndoData m_overrideData;
    Confirm m_confirm;
};
