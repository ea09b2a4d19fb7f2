/*
 * Turns the arrived video snapshot into a stored frame or the canvas background by handing
 * commands to the application. Storing reads the snapshot state, frees the target number when a
 * frame holds it, builds the frame and then captures it. In both uses a false result from the
 * final command leads to the same uncounted reset, run as a database edit outside the command
 * runner.
 */
#include "video_snapshot_uses.h"

#include "management_app.h"

#include "video_snapshot_frame.h"

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/frames/capture_frame_command.h>
#include <commands/frames/remove_stored_frame_command.h>
#include <commands/canvas/set_canvas_background_command.h>
#include <commands/snapshot_operations.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <optional>

namespace {

// Clears the snapshot without counting it, so the next capture reuses the
// number; a database error leaves it as it is.
void managementAppClearSnapshotUncounted()
{
    Archive::doEdit([] { return HalcyteOperations::resetSnapshot(false); }, {}, {}, Archive::CurrentDatabase);
}

} // namespace

void VideoSnapshotUses::storeInFrameStore(ManagementApp& app)
{
    Archive::ConstObjectPtr<VideoSnapshotState> const snapshot = Archive::get(Halcyte::videoSnapshotStateTag);
    // Without a state, with another snapshot type or with a null image this returns early, and the
    // snapshot is not reset.
    if (!snapshot || snapshot->snapshotType != VideoSnapshotState::CustomTestPattern || snapshot->image.isNull())
        return;
    std::optional<double> number;
    // Without a target index the number stays empty: no stored frame is looked up or removed, and
    // the capture command receives a frame without a number.
    if (snapshot->frameIndex) {
        number = double(*snapshot->frameIndex);
        Archive::ConstObjectPtr<FrameStoreDirectory> const directory = Archive::get(Halcyte::frameStoreDirectoryTag);
        if (directory) {
            FrameStoreDirectory::const_iterator const stored = directory->lookup(*number);
            if (stored != directory->end() && stored.object()) {
                // The new capture takes the number: the old frame goes first,
                // as an undo step of its own, without asking.
                auto const yes = [] { return true; };
                app.executeCommand(std::make_unique<RemoveStoredFrameCommand>(stored.id(), yes, yes));
            }
        }
    }
    // Building the frame processes GUI events while it compresses, so other handlers can run
    // between the removal above and the capture below.
    FrameImage frame = HalcyteOperations::createVideoSnapshotFrame(number);
    if (!app.executeCommand(std::make_unique<CaptureFrameCommand>(std::move(frame))))
        managementAppClearSnapshotUncounted();
}

void VideoSnapshotUses::useAsCanvasBackground(ManagementApp& app)
{
    if (!app.executeCommand(std::make_unique<SetCanvasBackgroundCommand>()))
        managementAppClearSnapshotUncounted();
}
