#pragma once

#include <optional>

enum class SnapshotSource : unsigned char;

// Capturing a frame of the live video into the frame store: whether the
// processor can take a snapshot now, and placing the request, which the
// processor answers by filling the live snapshot state. The request is a
// direct edit of the current database, not an undoable command. Each
// function works on the current database and the installed platform
// definition; GUI thread.
namespace HalcyteOperations {

// A platform definition is installed and it can take snapshots.
bool doesPlatformSupportSnapshot();

// The frame data array holds as many frames as the platform's frame store
// takes; always full without a platform definition.
bool isFrameStoreFull();

// Whether the processor reports the edit preset's current input as locked;
// false without an edit preset or a state for that input.
bool isCurrentInputLocked();

// Whether a snapshot for the frame number (none: a new frame) may be asked
// for now: the platform takes snapshots, the current input is locked, the
// latency settings allow it where the platform ties snapshots to them, and
// the store has room or the number names a stored frame to replace.
bool isSnapshotAllowed(std::optional<unsigned int> frameNumber);

// Asks for a snapshot of the current input's source rectangle for the frame
// number. False, asking nothing, without a video input part for the current
// input, without the snapshot state, while another request is pending or
// for a number beyond the state's range; otherwise whether the request was
// committed. Callers check isSnapshotAllowed first.
bool captureVideoSnapshotForFrame(SnapshotSource source, std::optional<unsigned int> frameNumber);

} // namespace HalcyteOperations
