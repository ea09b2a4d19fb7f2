#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <map>

// Locks fixtures in place or frees them.
class LockFixturesCommand : public ArchiveCommand
{
public:
    LockFixturesCommand(bitvector const& fixtureIds, bool locked, QUndoCommand* parent = nullptr);
    ~LockFixturesCommand() override;

    // Refuses silently when none of the fixtures is in the project.
    bool prepare() override;

    // Fixture id to the locked flag the next run gives it.
    std::map<unsigned, bool> const& flags() const { return m_flags; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, bool> m_flags;
};
