/*
 * Shows the fallback frame's settings and whether the frame is active now, and turns edits into
 * commands. The enabled state and the frame come from the FallbackFrame object, the active state
 * from VideoModeState, and each is cached and announced only when it differs. The switch is a
 * second way to set the enabled state, so it has to be kept in step with the cached value without
 * its own signal starting another command.
 */
#include "fallback_frame_property_model.h"

#include <commands/frames/set_fallback_frame_command.h>
#include <commands/frames/set_fallback_frame_enabled_command.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QSignalBlocker>

#include <memory>

FallbackFramePropertyModel::FallbackFramePropertyModel(QObject* parent)
    : StackingPropertyModel(StackGroup::TestPattern, parent)
{
    // The action must be made before retranslate(), which writes its texts through m_switch.
    createActions();
    retranslate();
}

FallbackFramePropertyModel::~FallbackFramePropertyModel() = default;

void FallbackFramePropertyModel::createActions()
{
    m_switch = new ToggleControlAction(ToggleControlType::Slide, this);
    connect(m_switch, &QAction::toggled, this, &FallbackFramePropertyModel::setFallbackFrameEnabled);
}

QString FallbackFramePropertyModel::name() const
{
    return tr("Fallback Frame");
}

QVariant FallbackFramePropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case EnabledProperty:
        return m_enabled;
    case FrameProperty:
        return m_frame;
    case ActiveProperty:
        // This one is only reported: setValue() has no case for it and leaves it to the base
        // class.
        return m_active;
    default:
        return StackingPropertyModel::value(propertyId);
    }
}

bool FallbackFramePropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case EnabledProperty:
        // An edit arriving here has not moved the switch, so a refused command leaves nothing to
        // put back, unlike in setFallbackFrameEnabled().
        return ArchiveCommand::execute(std::make_unique<SetFallbackFrameEnabled>(value.toBool()));
    case FrameProperty: {
        // toUInt gives 0 for a value it cannot convert.
        quint32 const frame = value.userType() == QMetaType::UInt ? value.value<quint32>() : value.toUInt();
        return ArchiveCommand::execute(std::make_unique<SetFallbackFrame>(frame, true));
    }
    default:
        return StackingPropertyModel::setValue(propertyId, value);
    }
}

QAction* FallbackFramePropertyModel::action(int propertyId) const
{
    return propertyId == StackGroupProperty ? m_switch : nullptr;
}

void FallbackFramePropertyModel::retranslate()
{
    m_switch->setText(tr("Enable Fallback Frame"));
    m_switch->setToolTip(tr("Enable the fallback frame"));
    m_switch->setStatusTip(tr("Enable the fallback frame"));
}

void FallbackFramePropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    // Both objects are read at once, as a change signal would come only with a later change. A
    // missing object leaves its cached values as they were.
    Archive::ConstObjectPtr<FallbackFrame> const frame(Archive::get(Halcyte::fallbackFrameTag));
    if (frame)
        refreshFallbackFrame(*frame);
    Archive::ConstObjectPtr<VideoModeState> const state(Archive::get(Halcyte::videoModeStateTag));
    if (state)
        refreshVideoModeState(*state);
}

void FallbackFramePropertyModel::onFallbackFrameChange(Archive::ObjectChangeSignal const& signal)
{
    // A signal without a new object, or with one of another class, casts to null and changes
    // nothing.
    if (auto const* frame = dynamic_cast<FallbackFrame const*>(signal.newObject.object()))
        refreshFallbackFrame(*frame);
}

void FallbackFramePropertyModel::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = dynamic_cast<VideoModeState const*>(signal.newObject.object()))
        refreshVideoModeState(*state);
}

void FallbackFramePropertyModel::refreshFallbackFrame(FallbackFrame const& frame)
{
    if (frame.enabled != m_enabled) {
        m_enabled = frame.enabled;
        // The switch is moved before the signal goes out, so a listener finds it and the cached
        // value in agreement. The frame is compared on its own below, so changing only the frame
        // does not announce the enabled state.
        showSwitch(m_enabled);
        emitValueChanged(EnabledProperty);
    }
    if (frame.frame != m_frame) {
        m_frame = frame.frame;
        emitValueChanged(FrameProperty);
    }
}

void FallbackFramePropertyModel::refreshVideoModeState(VideoModeState const& state)
{
    // The active state is kept apart from m_enabled, as the two come from different objects and
    // can differ.
    if (state.fallbackFrameEnabled == m_active)
        return;
    m_active = state.fallbackFrameEnabled;
    emitValueChanged(ActiveProperty);
}

bool FallbackFramePropertyModel::setFallbackFrameEnabled(bool on)
{
    // On success m_enabled is left to refreshFallbackFrame(), which sets it from the stored
    // object. On refusal it therefore still holds the old state: if it is false and the user
    // switches on, the switch goes back to off.
    if (ArchiveCommand::execute(std::make_unique<SetFallbackFrameEnabled>(on)))
        return true;
    // The project kept its state: the switch shows it again rather than the
    // user's, and issues nothing.
    showSwitch(m_enabled);
    return false;
}

void FallbackFramePropertyModel::showSwitch(bool on)
{
    // Without the blocker setChecked() would emit toggled, which is connected to
    // setFallbackFrameEnabled(), and merely showing a state would issue a command. The block ends
    // with this method.
    QSignalBlocker const blocker(m_switch);
    m_switch->setChecked(on);
}
