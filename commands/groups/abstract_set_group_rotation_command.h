#pragma once

#include <commands/archive_command.h>

#include <map>

// The base of the group rotation commands: holds, per group, the rotation
// (degrees) to exchange with the group's rotation in the edit preset's
// position part; each run swaps them. Both subclasses share one merge
// identity, so a rotation step and a set rotation of the same groups merge.
// GUI thread.
class AbstractSetGroupRotationCommand : public ArchiveCommand
{
public:
    ~AbstractSetGroupRotationCommand() override;

    // Refuses silently only when no group is left (all gone meanwhile).
    bool prepare() override;

    int id() const override;
    // Accepts a rotation of the same group ids by either subclass.
    bool mergeWith(QUndoCommand const* other) override;

    std::map<unsigned, double> const& rotations() const { return m_rotations; }

protected:
    AbstractSetGroupRotationCommand();

    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void archiveEdit();

    // Filled by the subclasses' constructors.
    std::map<unsigned, double> m_rotations;
};
