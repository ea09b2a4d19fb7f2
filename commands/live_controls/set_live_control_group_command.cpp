/*
 * Moves live controls from one group to another as an undoable exchange. prepare validates the
 * indexes, stops on a property conflict and stores the driven properties, so it has to succeed
 * before the first edit. Run and undo then share archiveEdit, which swaps the command's group with
 * the profile's and moves the tracker's marks along.
 */
#include <commands/live_controls/set_live_control_group_command.h>
#include <commands/operations/group_operations.h>
#include <commands/live_controls/live_control_binding_p.h>
#include <commands/live_control_tracker.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>

#include <archive/object_access.h>

#include <QObject>


SetLiveControlGroupCommand::SetLiveControlGroupCommand(std::vector<unsigned int> const& controlIndexes,
                                                       unsigned int groupId, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Control Group"); }, parent)
    , m_indexes(controlIndexes)
    , m_groupId(groupId)
{
}

SetLiveControlGroupCommand::~SetLiveControlGroupCommand() = default;

bool SetLiveControlGroupCommand::prepare()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    if (!profile || !areBindableControls(*profile, m_indexes))
        return false;
    // Reading the front control relies on the check above having turned away an empty set.
    if (profile->groupId(m_indexes.front()) == m_groupId)
        return false;
    m_properties = controllablePropertiesOf(*profile, m_indexes);
    // Several unbound controls may drive the same property, so binding to no group skips the
    // conflict check.
    if (m_groupId != LiveControlProfile::noGroup
        && m_properties.intersects(LiveControlTracker::get().getControlled(m_groupId))) {
        setErrorMessage(QObject::tr("Properties of the group are already assigned to a control."));
        return false;
    }
    return true;
}

void SetLiveControlGroupCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlGroupCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlGroupCommand::archiveEdit()
{
    Archive::ObjectPtr<LiveControlProfile> const profile =
        HalcyteOperations::detail::modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
    // Read before the assignment below overwrites it; the tracker and the next run both need the
    // old group.
    unsigned int const old = profile->groupId(m_indexes.front());
    LiveControlTracker& tracker = LiveControlTracker::get();
    tracker.clearControlled(old, m_properties);
    HalcyteOperations::assignGroupToLiveControls(*profile, m_indexes, m_groupId);
    tracker.setControlled(m_groupId, m_properties);
    // With group 2 stored and 5 requested, the first run leaves 5 in the profile and 2 here; undo
    // swaps them back.
    m_groupId = old;
}
