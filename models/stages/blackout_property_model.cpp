/*
 * Joins two separate paths in one stage: the blackout switch, which acts on the live video mode
 * state, and the fade time, which is a project setting changed by command. In both, the stored
 * object is the source of what is shown: the change handlers and onProjectOpened() pass it to the
 * refresh methods. Other properties fall through to StackingPropertyModel.
 */
#include "blackout_property_model.h"

#include "live_video_mode_switch.h"
#include "live_video_mode_write.h"

#include <commands/live_controls/set_blackout_fade_time_command.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <memory>

BlackoutPropertyModel::BlackoutPropertyModel(PlatformDefinition const& definition, QObject* parent)
    : StackingPropertyModel(StackGroup::Blackout, parent)
    , m_switch(new ToggleControlAction(ToggleControlType::Slide, this))
{
    m_switch->setObjectName(QStringLiteral("blackoutToggle"));
    // The order matters: the live switch is handed the action, so the action must exist first, and
    // setBlackoutEnabled() uses m_live, so it is set before the signal is connected.
    m_live = std::make_unique<LiveVideoModeSwitch>(&VideoModeState::blackoutEnabled, m_switch);
    connect(m_switch, &QAction::toggled, this, &BlackoutPropertyModel::setBlackoutEnabled);
    retranslate();
    m_fadeSupported = definition.hasCapability(PlatformDefinition::BlackoutFadeTime);
}

BlackoutPropertyModel::~BlackoutPropertyModel() = default;

QString BlackoutPropertyModel::name() const
{
    return tr("Blackout");
}

QVariant BlackoutPropertyModel::value(int propertyId) const
{
    if (propertyId == FadeTimeProperty)
        return QVariant::fromValue(m_fadeTime);
    return StackingPropertyModel::value(propertyId);
}

bool BlackoutPropertyModel::setValue(int propertyId, QVariant const& value)
{
    // The cached fade time is not set here; it follows when the changed project properties reach
    // refreshProjectProperties(). A value that cannot be converted is passed on as 0.
    if (propertyId == FadeTimeProperty)
        return ArchiveCommand::execute(std::make_unique<SetBlackoutFadeTimeCommand>(value.toFloat()));
    return StackingPropertyModel::setValue(propertyId, value);
}

AbstractPropertyModel::Flags BlackoutPropertyModel::flags(int propertyId) const
{
    // Without the capability the property loses only Visible; it still counts as editable, and
    // setValue() does not look at the capability.
    if (propertyId == FadeTimeProperty)
        return m_fadeSupported ? Flags(Editable | Visible) : Flags(Editable);
    return StackingPropertyModel::flags(propertyId);
}

QAction* BlackoutPropertyModel::action(int propertyId) const
{
    return propertyId == StackGroupProperty ? m_switch : nullptr;
}

void BlackoutPropertyModel::retranslate()
{
    m_switch->setText(tr("Blackout"));
    m_switch->setToolTip(tr("Enable Blackout"));
}

void BlackoutPropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    // The stored objects are read directly, so the stage shows the project's state without waiting
    // for a first change signal. If one is missing, its part keeps the values it had.
    Archive::ConstObjectPtr<VideoModeState> const state(Archive::get(Halcyte::videoModeStateTag));
    if (state)
        refreshCurrentVideoMode(*state);
    Archive::ConstObjectPtr<ProjectProperties> const properties(Archive::get(Halcyte::projectPropertiesTag));
    if (properties)
        refreshProjectProperties(*properties);
}

void BlackoutPropertyModel::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null when there is no new object or it is of another class, and the signal is
    // then ignored.
    if (auto const* state = dynamic_cast<VideoModeState const*>(signal.newObject.object()))
        refreshCurrentVideoMode(*state);
}

void BlackoutPropertyModel::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<ProjectProperties const*>(signal.newObject.object()))
        refreshProjectProperties(*properties);
}

void BlackoutPropertyModel::refreshCurrentVideoMode(VideoModeState const& state)
{
    m_live->show(state.blackoutEnabled);
}

void BlackoutPropertyModel::refreshProjectProperties(ProjectProperties const& properties)
{
    // The project stores tenths of a second, so 25 becomes 2.5. Equal stored values give the same
    // float, which makes the exact comparison below a reliable test for no change.
    float const fadeTime = float(properties.blackoutFadeTime / 10.0);
    if (fadeTime == m_fadeTime)
        return;
    m_fadeTime = fadeTime;
    emitValueChanged(FadeTimeProperty);
}

bool BlackoutPropertyModel::commitBlackedOut(bool on)
{
    return writeLiveVideoModeSwitch(&VideoModeState::blackoutEnabled, on);
}

void BlackoutPropertyModel::setBlackoutEnabled(bool on)
{
    // The user's toggle goes to the same object that refreshCurrentVideoMode() shows the stored
    // state through, so both directions of the switch meet in m_live.
    m_live->toggled(on);
}
