#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <QString>

#include <map>

// Renames groups. Holds, per group whose name differs, the name to exchange
// with the group's: each run swaps them, so redo and undo are the same
// exchange. GUI thread.
class SetGroupNameCommand : public ArchiveCommand
{
public:
    SetGroupNameCommand(bitvector const& groupIds, QString const& name, QUndoCommand* parent = nullptr);
    ~SetGroupNameCommand() override;

    // Refuses silently when every group has the name already, or is gone.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, QString> m_names;
};
