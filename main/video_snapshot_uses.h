#pragma once

class ManagementApp;

// The two uses of an arrived video snapshot, run on the GUI thread after the
// change that brought it: store it as a frame (under its target number when
// given, replacing the frame stored there), or make it the canvas
// background. Each runs as commands through the application's command
// runner; a refused command clears the snapshot uncounted.
class VideoSnapshotUses
{
public:
    static void storeInFrameStore(ManagementApp& app);
    static void useAsCanvasBackground(ManagementApp& app);
};
