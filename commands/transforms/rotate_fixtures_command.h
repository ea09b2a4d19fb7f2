#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <map>

// Turns fixtures in place by an angle (degrees), each rotation kept in
// (-180, 180]. Consecutive turns of the same fixtures merge into one step.
class RotateFixturesCommand : public ArchiveCommand
{
public:
    RotateFixturesCommand(bitvector const& fixtureIds, double angle, QUndoCommand* parent = nullptr);
    // Each mapped fixture takes its angle as given; fixtures the project
    // does not hold are left out.
    explicit RotateFixturesCommand(std::map<unsigned, double> const& rotations, QUndoCommand* parent = nullptr);
    ~RotateFixturesCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;

    // Fixture id to the rotation the next run gives it.
    std::map<unsigned, double> const& rotations() const { return m_rotations; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, double> m_rotations;
};
