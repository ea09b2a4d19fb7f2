/*
 * Applies and undoes group rotations by swapping: a run hands the recorded rotations to the
 * position part and keeps what it gets back for the next run. Subclasses fill the map, and prepare
 * drops the groups that are gone.
 */
#include <commands/groups/abstract_set_group_rotation_command.h>

#include <commands/groups/group_command_support_p.h>

#include <QObject>

AbstractSetGroupRotationCommand::AbstractSetGroupRotationCommand()
    : ArchiveCommand([] { return QObject::tr("Set Group Rotation"); })
{
}

AbstractSetGroupRotationCommand::~AbstractSetGroupRotationCommand() = default;

bool AbstractSetGroupRotationCommand::prepare()
{
    for (auto it = m_rotations.begin(); it != m_rotations.end();) {
        if (GroupCommandSupport::storedGroup(it->first))
            ++it;
        else
            it = m_rotations.erase(it);
    }
    return !m_rotations.empty();
}

int AbstractSetGroupRotationCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool AbstractSetGroupRotationCommand::mergeWith(QUndoCommand const* other)
{
    // An equal id is what justifies the cast below. This command's records stay as they are: after
    // a change from 10 to 30 and then to 45, the record 10 remains and undo returns there.
    if (other->id() != id())
        return false;
    return HalcyteOperations::detail::sameFixtureIds(
        m_rotations, static_cast<AbstractSetGroupRotationCommand const*>(other)->m_rotations);
}

void AbstractSetGroupRotationCommand::doArchiveEdit()
{
    archiveEdit();
}

void AbstractSetGroupRotationCommand::undoArchiveEdit()
{
    archiveEdit();
}

void AbstractSetGroupRotationCommand::archiveEdit()
{
    PositionPreset& placements = GroupCommandSupport::modEditPositionPart();
    for (auto& entry : m_rotations)
        entry.second = placements.swapRotation(entry.first, entry.second);
}
