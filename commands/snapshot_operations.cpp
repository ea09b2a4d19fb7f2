#include <commands/snapshot_operations.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

namespace HalcyteOperations {

bool resetSnapshot(bool countRequest)
{
    if (!Archive::EditContext::contextExists(0))
        return false;
    Archive::ObjectPtr<VideoSnapshotState> const state = Archive::getMod(Halcyte::videoSnapshotStateTag);
    if (!state)
        return false;
    state->reset();
    if (countRequest)
        ++state->snapshotCount;
    return true;
}

} // namespace HalcyteOperations
