#pragma once

#include <halcyte_objects/video/video_mode_state.h>

// Sets one switch of the live video mode state (not part of the project and
// not undoable) in its own edit context of the current database. Nothing is
// written when the switch already has the value. True when the live state
// now has it; false when there is no live state or the database refused the
// edit, which is then abandoned without a message.
bool writeLiveVideoModeSwitch(bool VideoModeState::*field, bool on);

// Reads the switch of the live video mode state into value; false when
// there is no live state to read.
bool readLiveVideoModeSwitch(bool VideoModeState::*field, bool* value);

