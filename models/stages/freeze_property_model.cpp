/*
 * Shows the freeze switch of the live video mode state and turns the user's toggles into direct
 * writes to it. State flows in through onProjectOpened and onVideoModeStateChange to m_live, which
 * sets the action; a toggle flows out through setFreezeEnabled to the same m_live. The guard
 * inside m_live keeps the first path from triggering the second.
 */
#include "freeze_property_model.h"

#include "live_video_mode_switch.h"
#include "live_video_mode_write.h"

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <memory>

FreezePropertyModel::FreezePropertyModel(QObject* parent)
    : StackingPropertyModel(StackGroup::Freeze, parent)
{
    createActions();
}

FreezePropertyModel::~FreezePropertyModel() = default;

void FreezePropertyModel::createActions()
{
    m_switch = new ToggleControlAction(ToggleControlType::Slide, this);
    m_switch->setObjectName(QStringLiteral("freezeToggle"));
    // Needs m_switch, so it comes after the action; it exists before the connection below, whose
    // slot uses it.
    m_live = std::make_unique<LiveVideoModeSwitch>(&VideoModeState::freezeEnabled, m_switch);
    connect(m_switch, &QAction::toggled, this, &FreezePropertyModel::setFreezeEnabled);
}

QString FreezePropertyModel::name() const
{
    return tr("Freeze");
}

QAction* FreezePropertyModel::action(int propertyId) const
{
    return propertyId == StackGroupProperty ? m_switch : nullptr;
}

void FreezePropertyModel::retranslate()
{
    m_switch->setText(tr("Freeze"));
    m_switch->setToolTip(tr("Enable Freeze"));
}

void FreezePropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    Archive::ConstObjectPtr<VideoModeState> const state(Archive::get(Halcyte::videoModeStateTag));
    if (state)
        refreshCurrentVideoMode(*state);
}

void FreezePropertyModel::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    // A signal without a new VideoModeState makes the cast null, and the switch keeps what it
    // shows.
    if (auto const* state = dynamic_cast<VideoModeState const*>(signal.newObject.object()))
        refreshCurrentVideoMode(*state);
}

void FreezePropertyModel::refreshCurrentVideoMode(VideoModeState const& state)
{
    m_live->show(state.freezeEnabled);
}

bool FreezePropertyModel::commitFreeze(bool on)
{
    return writeLiveVideoModeSwitch(&VideoModeState::freezeEnabled, on);
}

void FreezePropertyModel::setFreezeEnabled(bool on)
{
    m_live->toggled(on);
}
