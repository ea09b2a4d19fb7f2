#pragma once

#include <commands/frames/frame_image.h>

#include <optional>

namespace HalcyteOperations {

// A new stored frame made from the current video snapshot: the image encoded
// in the snapshot's format and compressed (on a worker thread while the GUI
// keeps processing events), named by the capture counter, with the current
// input's colour targets as its native colour space. The number, when
// given, is truncated to a whole number. Without a snapshot state the frame
// holds no objects, which the storing command refuses. GUI thread; reports
// on the application's progress handler when there is one.
FrameImage createVideoSnapshotFrame(std::optional<double> frameNumber);

} // namespace HalcyteOperations
