#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <QColor>

#include <map>

// Recolours groups. Holds, per group whose colour differs, the colour to
// exchange with the group's: each run swaps them. A second change of the
// same groups merges into the first, whose undo then restores the colours
// from before both. GUI thread.
class SetGroupColourCommand : public ArchiveCommand
{
public:
    SetGroupColourCommand(bitvector const& groupIds, QColor const& colour);
    ~SetGroupColourCommand() override;

    // Refuses silently when every group has the colour already, or is gone.
    bool prepare() override;

    int id() const override;
    // Accepts a recolouring of the same group ids, keeping this command's
    // colours from before its first run.
    bool mergeWith(QUndoCommand const* other) override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, QColor> m_colours;
};
