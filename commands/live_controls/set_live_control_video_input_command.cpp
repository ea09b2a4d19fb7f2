/*
 * Rebinds live controls to another video input, in the profile, in the controls' live values and
 * in the tracker. prepare rejects bad indexes and property conflicts and is the one place that
 * fills m_properties, so the edits depend on it. Run and undo are the same exchange: archiveEdit
 * writes m_key and then keeps the key it replaced.
 */
#include <commands/live_controls/set_live_control_video_input_command.h>
#include <commands/live_controls/live_control_binding_p.h>
#include <commands/live_control_tracker.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/object_access.h>

#include <QObject>


SetLiveControlVideoInputCommand::SetLiveControlVideoInputCommand(std::vector<unsigned int> const& controlIndexes,
                                                                 VideoInputKey const& key, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Control Video Input"); }, parent)
    , m_indexes(controlIndexes)
    , m_key(key)
{
}

SetLiveControlVideoInputCommand::~SetLiveControlVideoInputCommand() = default;

bool SetLiveControlVideoInputCommand::prepare()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    if (!profile || !areBindableControls(*profile, m_indexes))
        return false;
    // The front control exists here, because an empty set has already failed the check above.
    if (profile->sourceKey(m_indexes.front()) == m_key)
        return false;
    // Stored for the edits as well as for the test below; without it the tracker would not learn
    // which properties move.
    m_properties = controllablePropertiesOf(*profile, m_indexes);
    if (m_properties.intersects(LiveControlTracker::get().getControlled(m_key))) {
        setErrorMessage(QObject::tr("Properties of the video input are already assigned to a control."));
        return false;
    }
    return true;
}

void SetLiveControlVideoInputCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlVideoInputCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetLiveControlVideoInputCommand::archiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<LiveControlProfile> const profile = modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
    // Copied before assignSourceKey replaces it, since the tracker has to release the properties
    // under the old key.
    VideoInputKey const old = profile->sourceKey(m_indexes.front());
    LiveControlTracker& tracker = LiveControlTracker::get();
    tracker.clearControlled(old, m_properties);
    profile->assignSourceKey(m_indexes, m_key);
    // Live values carry their own copy of the key, so changing the profile alone would leave them
    // on the old input. The control index is also the index into the array of value objects.
    for (unsigned int index : m_indexes) {
        // A control without a value object has nothing else to follow the input.
        if (Archive::ObjectPtr<LiveControlValue> const value =
                modifyIfPresent<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, index))
            value->sourceKey = m_key;
    }
    tracker.setControlled(m_key, m_properties);
    // With input A stored and B requested, the first run leaves A here; undo then releases B,
    // assigns A and keeps B for redo.
    m_key = old;
}
