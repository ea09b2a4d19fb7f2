#pragma once

#include "blinkward_settings.h"
#include "frame_remapping_settings.h"
#include "hidden_marker_parameters.h"

#include <map>
#include <vector>

// The camera-facing output settings of the video properties: frame
// remapping, shutter synchronisation and the hidden tracking markers, with
// per-group marker overrides keyed by group number.
struct CameraSettings {
    bool frameRemappingEnabled = true;
    // One per output frame slot.
    std::vector<FrameRemappingSettings> frameRemappingSettings;
    BlinkwardSettings blinkwardSettings;
    bool hiddenMarkerLockEnabled = false;
    HiddenMarkerParameters hiddenMarkerParameters;
    std::map<quint32, HiddenMarkerParameters> groupHiddenMarkerParameters;
};

bool operator==(CameraSettings const& a, CameraSettings const& b);
bool operator!=(CameraSettings const& a, CameraSettings const& b);
