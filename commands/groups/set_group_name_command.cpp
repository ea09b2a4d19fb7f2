/*
 * Gives one name to a set of groups as one undoable edit. The constructor collects the groups to
 * change, prepare refuses when there are none, and each run trades the stored name for the group's
 * current one.
 */
#include <commands/groups/set_group_name_command.h>

#include <commands/groups/group_command_support_p.h>

#include <QObject>

SetGroupNameCommand::SetGroupNameCommand(bitvector const& groupIds, QString const& name, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Rename Group"); }, parent)
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        Archive::ConstObjectPtr<Group> const group = GroupCommandSupport::storedGroup(groupId);
        // Groups with this name already are left out, so a rename that changes nothing is refused
        // by prepare.
        if (group && group->name() != name)
            m_names.emplace(groupId, name);
    });
}

SetGroupNameCommand::~SetGroupNameCommand() = default;

bool SetGroupNameCommand::prepare()
{
    return !m_names.empty();
}

void SetGroupNameCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetGroupNameCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetGroupNameCommand::archiveEdit()
{
    for (auto& entry : m_names) {
        // A group removed meanwhile (by the processor, say) is passed over.
        Archive::ObjectPtr<Group> const group =
            HalcyteOperations::detail::modifyIfPresent<Group>(Halcyte::GROUP_ARRAY_ID, entry.first);
        if (!group)
            continue;
        // Kept as a copy, since setName replaces the group's name before the old one goes into the
        // map.
        QString const name = group->name();
        group->setName(entry.second);
        entry.second = name;
    }
}
