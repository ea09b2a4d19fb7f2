#include "j4_platform_definition.h"

#include "drune_model_rules_p.h"

#include <halcyte_objects/platform/loopback_cable_redundancy.h>

namespace {

constexpr VideoInputKey j4Dvi0{VideoInputType::Dvi, 0};

} // namespace

J4PlatformDefinition::J4PlatformDefinition()
{
    setCapabilityFlags(0x10601c82);
    setCapabilityFlags2(0);
}

Platform J4PlatformDefinition::getPlatform() const
{
    return Platform::J4;
}

unsigned int J4PlatformDefinition::getOutputCount() const
{
    return 4;
}

unsigned int J4PlatformDefinition::getRedundantLoopCount() const
{
    return 2;
}

unsigned int J4PlatformDefinition::getRedundantLoopIndex(unsigned int output) const
{
    return output / 2;
}

unsigned int J4PlatformDefinition::getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const
{
    return DruneModelRules::pairedPrimaryOutput(output, redundancyMask);
}

unsigned int J4PlatformDefinition::getBackupOutputIndex(unsigned int output) const
{
    return DruneModelRules::pairedBackupOutput(output);
}

CableRedundancyState J4PlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                   ChannelLoopState const& loopState) const
{
    return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, loopState);
}

bool J4PlatformDefinition::supportsVideoInput(VideoInputKey const& key) const
{
    return key == j4Dvi0;
}

std::vector<VideoInputKey> J4PlatformDefinition::getVideoInputs() const
{
    return {j4Dvi0};
}

std::vector<VideoInputKey> J4PlatformDefinition::getGenlockSources() const
{
    return {j4Dvi0};
}

unsigned int J4PlatformDefinition::getMaximumFrameMultiplier() const
{
    return 1;
}

bool J4PlatformDefinition::forcesLowLatency(CanvasCapacity const&) const
{
    return true;
}

CableRedundancyState J4PlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                   InterfaceSet const& rx) const
{
    return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, rx);
}
