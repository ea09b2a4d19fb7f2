#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/stacking/stack_group.h>

// Switches whether the processors of a stack share one group of settings.
// Only the stack's Leader decides that.
class SetStackGroupEnabledCommand : public ArchiveCommand
{
public:
    SetStackGroupEnabledCommand(StackGroup group, bool enabled, QUndoCommand* parent = nullptr);
    ~SetStackGroupEnabledCommand() override;

    // False, silently, when the flag is the stored one or this processor is
    // not the stack's Leader.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    StackGroup m_group;
    bool m_enabled;
};
