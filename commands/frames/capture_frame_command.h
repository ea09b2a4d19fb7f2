#pragma once

#include <commands/frames/store_frames_command.h>

// Stores one frame made from a video snapshot and, in the same edit of its
// first run, clears the snapshot state and counts the capture. Later runs
// leave the snapshot state alone: undo does not bring the snapshot back.
// GUI thread.
class CaptureFrameCommand : public StoreFramesCommand
{
public:
    explicit CaptureFrameCommand(FrameImage&& frame);
    ~CaptureFrameCommand() override;

protected:
    void doEdit() override;

private:
    bool m_snapshotResetPending = true;
};
