/*
 * Ties a checkable action to one live field, with m_updating separating shown states from user
 * toggles.
 */
#include "live_video_mode_switch.h"

#include "live_video_mode_write.h"

#include <QAction>

LiveVideoModeSwitch::LiveVideoModeSwitch(bool VideoModeState::*field, QAction* action)
    : m_field(field)
    , m_action(action)
{
}

void LiveVideoModeSwitch::show(bool on)
{
    m_updating = true;
    m_action->setChecked(on);
    m_updating = false;
}

void LiveVideoModeSwitch::toggled(bool on)
{
    if (m_updating)
        return;
    if (writeLiveVideoModeSwitch(m_field, on))
        return;
    // If the read fails too, the state before the toggle is shown.
    bool live = !on;
    readLiveVideoModeSwitch(m_field, &live);
    show(live);
}
