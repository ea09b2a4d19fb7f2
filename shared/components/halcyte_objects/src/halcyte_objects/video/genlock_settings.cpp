/*
 * Compares genlock settings, taking the frame rate apart into its two members; a rate of 59.94
 * differs from one of 59.9401.
 */
#include "genlock_settings.h"

bool operator==(GenlockSettings const& a, GenlockSettings const& b)
{
    return a.source == b.source && a.frameRate.rate == b.frameRate.rate
        && a.frameRate.fractional == b.frameRate.fractional && a.phaseOffsetType == b.phaseOffsetType
        && a.phaseOffset == b.phaseOffset;
}

bool operator!=(GenlockSettings const& a, GenlockSettings const& b)
{
    return !(a == b);
}
