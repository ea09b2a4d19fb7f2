#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

#include <map>

// Moves groups: holds, per group, the offset to exchange with the group's
// offset in the edit preset's position part; each run swaps them. Moves of
// the same groups under the same merge key (a drag) merge into one undo
// entry; the key 0xFFFFFFFF never merges. GUI thread.
class SetGroupOffsetCommand : public ArchiveCommand
{
public:
    static constexpr unsigned int noMergeKey = 0xFFFFFFFF;

    // Each group moves by `delta` from where it is now.
    SetGroupOffsetCommand(bitvector const& groupIds, QPointF const& delta, unsigned int mergeKey,
                          QUndoCommand* parent = nullptr);
    // Starts empty; addGroup gives each group its offset.
    explicit SetGroupOffsetCommand(unsigned int mergeKey, QUndoCommand* parent = nullptr);
    ~SetGroupOffsetCommand() override;

    // Replaces an earlier entry of the group; a group the project does not
    // hold is passed over.
    void addGroup(unsigned int groupId, QPointF const& offset);

    // Refuses silently only when no group is left (all gone meanwhile).
    bool prepare() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, QPointF> m_offsets;
    unsigned int m_mergeKey;
};
