/*
 * Exchanges the colour of a set of groups in one undoable edit. The constructor fills a map from
 * group id to the wanted colour, prepare refuses an empty map, and redo and undo both run the same
 * exchange, which leaves in the map the colour the group had before.
 */
#include <commands/groups/set_group_colour_command.h>

#include <commands/groups/group_command_support_p.h>

#include <QObject>

SetGroupColourCommand::SetGroupColourCommand(bitvector const& groupIds, QColor const& colour)
    : ArchiveCommand([] { return QObject::tr("Set Group Colour"); })
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        Archive::ConstObjectPtr<Group> const group = GroupCommandSupport::storedGroup(groupId);
        // A group that has the colour already stays out of the map, and so also out of the id
        // comparison in mergeWith.
        if (group && group->colour() != colour)
            m_colours.emplace(groupId, colour);
    });
}

SetGroupColourCommand::~SetGroupColourCommand() = default;

bool SetGroupColourCommand::prepare()
{
    return !m_colours.empty();
}

int SetGroupColourCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetGroupColourCommand::mergeWith(QUndoCommand const* other)
{
    if (other->id() != id())
        return false;
    // Say a group goes from red to green, then to blue: this command holds red and stays so after
    // the merge. Undo puts red back and takes blue into the map for redo.
    return HalcyteOperations::detail::sameFixtureIds(m_colours,
                                                     static_cast<SetGroupColourCommand const*>(other)->m_colours);
}

void SetGroupColourCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetGroupColourCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetGroupColourCommand::archiveEdit()
{
    for (auto& entry : m_colours) {
        // A group removed meanwhile (by the processor, say) is passed over.
        Archive::ObjectPtr<Group> const group =
            HalcyteOperations::detail::modifyIfPresent<Group>(Halcyte::GROUP_ARRAY_ID, entry.first);
        if (!group)
            continue;
        QColor const colour = group->colour();
        group->setColour(entry.second);
        entry.second = colour;
    }
}
