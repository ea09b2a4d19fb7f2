#pragma once

#include <halcyte_objects/platform/drune_platform_definition.h>

// The J4 processor: four outputs in two redundant loops judged by the
// loopback rules, one DVI input that is also its only genlock source, no
// frame multiplication, and low latency forced by every canvas. Immutable.
class J4PlatformDefinition : public DrunePlatformDefinition
{
public:
    J4PlatformDefinition();

    Platform getPlatform() const override;
    unsigned int getOutputCount() const override;
    unsigned int getRedundantLoopCount() const override;
    unsigned int getRedundantLoopIndex(unsigned int output) const override;
    unsigned int getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const override;
    unsigned int getBackupOutputIndex(unsigned int output) const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx,
                                                 ChannelLoopState const& loopState) const override;
    bool supportsVideoInput(VideoInputKey const& key) const override;
    std::vector<VideoInputKey> getVideoInputs() const override;
    std::vector<VideoInputKey> getGenlockSources() const override;
    unsigned int getMaximumFrameMultiplier() const override;
    bool forcesLowLatency(CanvasCapacity const& capacity) const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx, InterfaceSet const& rx) const override;
};
