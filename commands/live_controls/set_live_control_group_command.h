#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <vector>

// Binds a set of live controls to a group (0xFFFFFFFF: to none) in the
// profile and in their live values, and moves the properties they drive from
// the old group to the new one in the live-control tracker. A group may have
// each property driven by one control only.
class SetLiveControlGroupCommand : public ArchiveCommand
{
public:
    SetLiveControlGroupCommand(std::vector<unsigned int> const& controlIndexes, unsigned int groupId,
                               QUndoCommand* parent = nullptr);
    ~SetLiveControlGroupCommand() override;

    // False, silently, for no controls, a control index not below the
    // profile's control count, or a first control already bound to the
    // group; false with an error text when the group already has one of the
    // controls' properties driven.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::vector<unsigned int> m_indexes;
    bitvector m_properties;
    unsigned int m_groupId;
};
