#pragma once

#include "video_common.h"
#include "video_input_key.h"

#include <halcyte_objects/data_model/frame_rate.h>

// What the output locks to: a source (the internal source by default), the
// frame rate used when free-running, and the phase offset.
struct GenlockSettings {
    VideoInputKey source{VideoInputType::Internal, 0};
    FrameRate frameRate{60.0, false};
    PhaseOffsetType phaseOffsetType = PhaseOffsetType::None;
    double phaseOffset = 0.0;
};

// All four fields, the doubles exactly.
bool operator==(GenlockSettings const& a, GenlockSettings const& b);
bool operator!=(GenlockSettings const& a, GenlockSettings const& b);
