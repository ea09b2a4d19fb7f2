#pragma once

#include "platform_definition.h"

// The rules shared by the processor models of the Welk family: SDI and HDMI
// inputs, frame rates from 23.5 to 251 Hz, a 4K nominal canvas with eight
// predefined capacities up to 250 Hz and custom sizes within the pixel
// budget, a frame store of twelve frames. Abstract: a model class supplies
// its platform code and output count. Immutable after construction.
class WelkPlatformDefinition : public PlatformDefinition
{
public:
    WelkPlatformDefinition();

    bool supportsVideoInput(VideoInputKey const& key) const override;
    std::vector<VideoInputKey> getVideoInputs() const override;
    VideoInputKey getDefaultVideoInput() const override;
    double getMinimumFrameRate() const override;
    double getMaximumFrameRate() const override;
    double getMaximumPixelRate() const override;
    std::vector<VideoInputKey> getGenlockSources() const override;
    VideoInputKey getDefaultGenlockSource() const override;
    unsigned int getMaximumFrameMultiplier() const override;
    std::vector<CanvasCapacityDefinition> getDefaultCanvasCapacities() const override;
    // A predefined capacity, or a custom one of even width 720-4094, height
    // 720-4095 and no more pixels than the budget of its rate.
    bool supportsCanvasCapacity(CanvasCapacity const& capacity) const override;
    // Brings a custom size into those limits, lowering the height (and,
    // where the budget leaves less than 720 lines, the width) to fit.
    void fixUpCustomCanvasCapacity(CanvasCapacity& capacity) const override;
    CanvasCapacity getNominalCanvasCapacity() const override;
    bool forcesLowLatency(CanvasCapacity const& capacity) const override;
    unsigned int getMaximumFrameDelay() const override;
    unsigned int getMaximumStoredFrames() const override;
};
