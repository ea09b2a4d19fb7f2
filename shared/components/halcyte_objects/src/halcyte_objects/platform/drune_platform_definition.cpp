/*
 * Answers the platform queries with fixed values, so the results depend on no state and no order
 * of calls.
 */
#include "drune_platform_definition.h"

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/canvas_capacity_definition.h>

#include <QSize>
#include <QString>

namespace {

// The false marks the rate as not fractional, so it is a full 60 Hz rather than 60 * 1000 / 1001.
CanvasCapacityDefinition at60Hz(int width, int height)
{
    return {CanvasCapacity(QSize(width, height), FrameRate{60.0, false}), QString()};
}

} // namespace

VideoInputKey DrunePlatformDefinition::getDefaultVideoInput() const
{
    return {VideoInputType::Dvi, 0};
}

double DrunePlatformDefinition::getMinimumFrameRate() const
{
    return 23.5;
}

double DrunePlatformDefinition::getMaximumFrameRate() const
{
    return 61.0;
}

double DrunePlatformDefinition::getMaximumPixelRate() const
{
    return 135000000.0;
}

VideoInputKey DrunePlatformDefinition::getDefaultGenlockSource() const
{
    return {VideoInputType::Internal, 0};
}

// The base class accepts a capacity only if it equals one of these, so the nominal canvas has to
// stay in the list. The largest entries need 1920 * 1080 * 60 = 124416000 pixels per second,
// within the maximum pixel rate.
std::vector<CanvasCapacityDefinition> DrunePlatformDefinition::getDefaultCanvasCapacities() const
{
    // Unnamed, so that the canvas list shows size and rate only.
    return {at60Hz(1920, 1080), at60Hz(1600, 1200), at60Hz(1080, 1920), at60Hz(2880, 720), at60Hz(720, 2880)};
}

CanvasCapacity DrunePlatformDefinition::getNominalCanvasCapacity() const
{
    return CanvasCapacity(QSize(1920, 1080), FrameRate{60.0, false});
}

unsigned int DrunePlatformDefinition::getMaximumFrameDelay() const
{
    return 5;
}

unsigned int DrunePlatformDefinition::getMaximumStoredFrames() const
{
    return 1;
}
