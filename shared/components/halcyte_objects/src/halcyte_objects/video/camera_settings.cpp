/*
 * Compares camera settings member by member, with inequality as its negation; the remapping slots
 * must agree in number and order, and the group overrides in both keys and values.
 */
#include "camera_settings.h"

bool operator==(CameraSettings const& a, CameraSettings const& b)
{
    return a.frameRemappingEnabled == b.frameRemappingEnabled
        && a.frameRemappingSettings == b.frameRemappingSettings && a.blinkwardSettings == b.blinkwardSettings
        && a.hiddenMarkerLockEnabled == b.hiddenMarkerLockEnabled
        && a.hiddenMarkerParameters == b.hiddenMarkerParameters
        && a.groupHiddenMarkerParameters == b.groupHiddenMarkerParameters;
}

bool operator!=(CameraSettings const& a, CameraSettings const& b)
{
    return !(a == b);
}
