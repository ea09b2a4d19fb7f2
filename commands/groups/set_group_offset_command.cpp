/*
 * Moves groups by exchanging their offsets in the edit preset's position part. Targets come from
 * the delta constructor or from addGroup, prepare drops groups that have gone since, and redo and
 * undo run the same exchange. Steps of one drag share a merge key and so become one undo entry.
 */
#include <commands/groups/set_group_offset_command.h>

#include <commands/groups/group_command_support_p.h>

#include <QObject>

SetGroupOffsetCommand::SetGroupOffsetCommand(bitvector const& groupIds, QPointF const& delta, unsigned int mergeKey,
                                             QUndoCommand* parent)
    : SetGroupOffsetCommand(mergeKey, parent)
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        // The map holds absolute targets, not the delta: an offset of (10, 5) moved by (3, -2) is
        // stored as (13, 3).
        addGroup(groupId, GroupCommandSupport::placement(groupId).offset + delta);
    });
}

SetGroupOffsetCommand::SetGroupOffsetCommand(unsigned int mergeKey, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Move Groups"); }, parent)
    , m_mergeKey(mergeKey)
{
}

SetGroupOffsetCommand::~SetGroupOffsetCommand() = default;

void SetGroupOffsetCommand::addGroup(unsigned int groupId, QPointF const& offset)
{
    if (GroupCommandSupport::storedGroup(groupId))
        m_offsets[groupId] = offset;
}

bool SetGroupOffsetCommand::prepare()
{
    for (auto it = m_offsets.begin(); it != m_offsets.end();) {
        // The exchange itself does not look whether a group is still stored, so groups removed
        // since they were added must leave the map here.
        if (GroupCommandSupport::storedGroup(it->first))
            ++it;
        else
            it = m_offsets.erase(it);
    }
    return !m_offsets.empty();
}

int SetGroupOffsetCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetGroupOffsetCommand::mergeWith(QUndoCommand const* other)
{
    if (other->id() != id())
        return false;
    auto const* move = static_cast<SetGroupOffsetCommand const*>(other);
    if (m_mergeKey == noMergeKey || move->m_mergeKey != m_mergeKey)
        return false;
    // After a drag from (0, 0) over (5, 0) to (9, 0) the first command still holds (0, 0), so one
    // undo returns to the start.
    return HalcyteOperations::detail::sameFixtureIds(m_offsets, move->m_offsets);
}

void SetGroupOffsetCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetGroupOffsetCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetGroupOffsetCommand::archiveEdit()
{
    PositionPreset& placements = GroupCommandSupport::modEditPositionPart();
    for (auto& entry : m_offsets)
        entry.second = placements.swapOffset(entry.first, entry.second);
}
