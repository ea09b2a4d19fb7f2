#pragma once

#include <halcyte_objects/platform/drune_platform_definition.h>

// The W6 processor: four outputs, six with the Ethernet expansion card, paired
// into redundant loops judged by the loopback rules; DVI and two SDI inputs,
// frame multiplication up to 6, and low latency forced by any canvas other
// than the nominal one. The output count is the one thing that changes after
// construction: the W6 configuration sets it from the processor's status.
class W6PlatformDefinition : public DrunePlatformDefinition
{
public:
    W6PlatformDefinition();

    // 4 without the expansion card, 6 with it.
    void setOutputCount(unsigned int count) { m_outputCount = count; }

    Platform getPlatform() const override;
    unsigned int getOutputCount() const override;
    // Half the output count.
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
    QString getDisplayString(DisplayString which) const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx, InterfaceSet const& rx) const override;

private:
    unsigned int m_outputCount = 4;
};
