/*
 * Hands a single frame to the base command as a list of one, and resets the snapshot ahead of the
 * base's edit on the first run.
 */
#include <commands/frames/capture_frame_command.h>
#include <commands/snapshot_operations.h>

#include <vector>

namespace {

std::vector<FrameImage> capturedFrame(FrameImage&& frame)
{
    // An initializer list would copy its elements, and a FrameImage can only be moved.
    std::vector<FrameImage> frames;
    frames.push_back(std::move(frame));
    return frames;
}

} // namespace

CaptureFrameCommand::CaptureFrameCommand(FrameImage&& frame)
    : StoreFramesCommand(capturedFrame(std::move(frame)))
{
}

CaptureFrameCommand::~CaptureFrameCommand() = default;

void CaptureFrameCommand::doEdit()
{
    if (m_snapshotResetPending) {
        HalcyteOperations::resetSnapshot(true);
        m_snapshotResetPending = false;
    }
    StoreFramesCommand::doEdit();
}
