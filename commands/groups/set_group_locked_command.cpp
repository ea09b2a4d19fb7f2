/*
 * Sets or clears the lock flag of groups as one undoable edit. The constructor records the wanted
 * flag per stored group, and each run exchanges it with the group's own, so the map alternates
 * between new and old flags.
 */
#include <commands/groups/set_group_locked_command.h>

#include <commands/groups/group_command_support_p.h>

#include <QObject>

SetGroupLockedCommand::SetGroupLockedCommand(bitvector const& groupIds, bool locked, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Group Locked"); }, parent)
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        // Groups that have the flag already are kept too: the exchange changes nothing for them,
        // and undo leaves them as they were.
        if (GroupCommandSupport::storedGroup(groupId))
            m_locked.emplace(groupId, locked);
    });
}

SetGroupLockedCommand::~SetGroupLockedCommand() = default;

bool SetGroupLockedCommand::prepare()
{
    return !m_locked.empty();
}

void SetGroupLockedCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetGroupLockedCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetGroupLockedCommand::archiveEdit()
{
    for (auto& entry : m_locked) {
        // A group removed meanwhile (by the processor, say) is passed over.
        Archive::ObjectPtr<Group> const group =
            HalcyteOperations::detail::modifyIfPresent<Group>(Halcyte::GROUP_ARRAY_ID, entry.first);
        if (!group)
            continue;
        bool const locked = group->isLocked();
        group->setLocked(entry.second);
        entry.second = locked;
    }
}
