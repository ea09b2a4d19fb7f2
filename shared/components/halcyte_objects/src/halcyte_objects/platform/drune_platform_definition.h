#pragma once

#include "platform_definition.h"

// The rules shared by the processor models of the Drune family: frame rates
// from 23.5 to 61 Hz, a Full HD nominal canvas with five predefined
// capacities at 60 Hz and no custom sizes, one stored frame. Abstract: a
// model class sets both capability words and supplies its platform code,
// outputs, video inputs, genlock sources, frame multiplier and low-latency
// rule. Immutable after construction.
class DrunePlatformDefinition : public PlatformDefinition
{
public:
    VideoInputKey getDefaultVideoInput() const override;
    double getMinimumFrameRate() const override;
    double getMaximumFrameRate() const override;
    double getMaximumPixelRate() const override;
    VideoInputKey getDefaultGenlockSource() const override;
    std::vector<CanvasCapacityDefinition> getDefaultCanvasCapacities() const override;
    CanvasCapacity getNominalCanvasCapacity() const override;
    unsigned int getMaximumFrameDelay() const override;
    unsigned int getMaximumStoredFrames() const override;
};
