#pragma once

#include <halcyte_objects/video/video_mode_state.h>

class QAction;

// A switch action bound to one field of the live state. Shows the state
// without taking that as the user's toggle, and turns the user's toggles into
// writes; when the processor keeps its state, the action shows that state
// again rather than the user's.
class LiveVideoModeSwitch
{
public:
    LiveVideoModeSwitch(bool VideoModeState::*field, QAction* action);

    void show(bool on);
    void toggled(bool on);

private:
    bool VideoModeState::*m_field;
    QAction* m_action;
    bool m_updating = false;
};
