#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <map>

// Locks or unlocks groups. Holds, per given group, the flag to exchange
// with the group's: each run swaps them, so redo and undo are the same
// exchange. GUI thread.
class SetGroupLockedCommand : public ArchiveCommand
{
public:
    SetGroupLockedCommand(bitvector const& groupIds, bool locked, QUndoCommand* parent = nullptr);
    ~SetGroupLockedCommand() override;

    // Refuses silently when every group is gone.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, bool> m_locked;
};
