#pragma once

#include <halcyte_objects/platform/drune_platform_definition.h>

// The Q7 processor: a single output and so no redundant loops, one DVI input
// that is also its only genlock source, frame multiplication up to 6, and
// low latency forced by any canvas other than the nominal one. Immutable.
class Q7PlatformDefinition : public DrunePlatformDefinition
{
public:
    Q7PlatformDefinition();

    Platform getPlatform() const override;
    unsigned int getOutputCount() const override;
    bool supportsVideoInput(VideoInputKey const& key) const override;
    std::vector<VideoInputKey> getVideoInputs() const override;
    std::vector<VideoInputKey> getGenlockSources() const override;
    unsigned int getMaximumFrameMultiplier() const override;
    bool forcesLowLatency(CanvasCapacity const& capacity) const override;
    QString getDisplayString(DisplayString which) const override;
};
