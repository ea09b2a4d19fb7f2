/*
 * Reads and writes one boolean of the live video mode state, chosen by a member pointer, and turns
 * archive exceptions into a false result.
 */
#include "live_video_mode_write.h"

#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

bool readLiveVideoModeSwitch(bool VideoModeState::*field, bool* value)
{
    try {
        Archive::ConstObjectPtr<VideoModeState> const state(Archive::get(Halcyte::videoModeStateTag));
        if (!state)
            return false;
        *value = (*state).*field;
        return true;
    } catch (Archive::archive_exception const&) {
        return false;
    }
}

bool writeLiveVideoModeSwitch(bool VideoModeState::*field, bool on)
{
    bool current = false;
    // Without a readable state the write ends here, before an edit context is opened.
    if (!readLiveVideoModeSwitch(field, &current))
        return false;
    if (current == on)
        return true;
    try {
        Archive::EditContext context(true, Archive::CurrentDatabase);
        Archive::ObjectPtr<VideoModeState> const state(Archive::getMod(Halcyte::videoModeStateTag));
        if (!state)
            return false;
        (*state).*field = on;
        // Reached only with a state to edit; a missing state or an earlier exception leaves the
        // context uncommitted.
        context.commit();
        return true;
    } catch (Archive::archive_exception const&) {
        return false;
    }
}
