#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/preset/position_preset.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

// Turns ungrouped fixtures into a new group placed on the rectangle they
// cover: the group's offset is the rectangle's top-left corner, its anchor
// the rectangle's centre, and the fixtures' positions become relative to the
// offset, so nothing moves on the canvas. Root nodes and fixtures that
// already belong to a group stay outside. The first run announces the new
// group; undo announces its removal first; later runs restore the same group
// object under the same id. GUI thread.
class CreateGroupCommand : public ArchiveCommand
{
public:
    explicit CreateGroupCommand(bitvector const& fixtureIds);
    ~CreateGroupCommand() override;

    // Refuses silently when no fixture is left; with the capacity message
    // when the group array is full; silently (with a warning in the log)
    // when no canvas geometry is installed to place the group.
    bool prepare() override;

    // The fixtures that join the group.
    bitvector const& fixtureIds() const { return m_fixtures; }
    // 0xFFFFFFFF until the first run.
    unsigned int groupId() const { return m_groupId; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;
    void contextCommitted() override;
    void contextDestroyed() override;

private:
    bitvector m_fixtures;
    unsigned int m_groupId = 0xFFFFFFFF;
    Archive::ConstObjectPtr<Group> m_removedGroup;
    PositionPreset::Transformation m_removedTransformation;
    bool m_committed = false;
};
