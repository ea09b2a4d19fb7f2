#include "snapshot_operations.h"

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/archive_types.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

namespace HalcyteOperations {

bool resetSnapshot(bool countIt)
{
    if (Archive::getCurrentDatabase() == Archive::NoId || !Archive::EditContext::contextExists(Archive::CurrentDatabase))
        return false;
    Archive::ObjectPtr<VideoSnapshotState> const state(Archive::getMod(Halcyte::videoSnapshotStateTag));
    if (!state)
        return false;
    state->reset();
    if (countIt)
        ++state->snapshotCount;
    return true;
}

} // namespace HalcyteOperations
