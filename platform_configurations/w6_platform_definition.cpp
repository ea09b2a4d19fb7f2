/*
 * Answers the platform queries for the W6, whose neighbouring outputs pair up into redundant
 * loops. The loop count is worked out from the current output count on each call, so it follows
 * when the configuration changes that count. Pairing and cable state are left to the shared Drune
 * and loopback rules.
 */
#include "w6_platform_definition.h"

#include "drune_model_rules_p.h"

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/platform/loopback_cable_redundancy.h>

#include <QString>

namespace {

constexpr VideoInputKey w6Dvi0{VideoInputType::Dvi, 0};
constexpr VideoInputKey w6Sdi0{VideoInputType::Sdi, 0};
constexpr VideoInputKey w6Sdi1{VideoInputType::Sdi, 1};
// Used as a genlock source only; supportsVideoInput refuses it and getVideoInputs leaves it out.
constexpr VideoInputKey w6ReferenceInput{VideoInputType::Internal, 1};

} // namespace

W6PlatformDefinition::W6PlatformDefinition()
{
    setCapabilityFlags(0x14774f7f);
    setCapabilityFlags2(0x417401c);
}

Platform W6PlatformDefinition::getPlatform() const
{
    return Platform::W6;
}

unsigned int W6PlatformDefinition::getOutputCount() const
{
    return m_outputCount;
}

unsigned int W6PlatformDefinition::getRedundantLoopCount() const
{
    // Four outputs give 2 loops and six give 3.
    return m_outputCount / 2;
}

unsigned int W6PlatformDefinition::getRedundantLoopIndex(unsigned int output) const
{
    // Outputs 0 and 1 share loop 0, and 4 and 5 share loop 2. The output is not compared with the
    // count, so callers must keep it in range: with four outputs, output 4 would still give loop
    // 2, beyond the last loop.
    return output / 2;
}

unsigned int W6PlatformDefinition::getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const
{
    return DruneModelRules::pairedPrimaryOutput(output, redundancyMask);
}

unsigned int W6PlatformDefinition::getBackupOutputIndex(unsigned int output) const
{
    return DruneModelRules::pairedBackupOutput(output);
}

CableRedundancyState W6PlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                   ChannelLoopState const& loopState) const
{
    return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, loopState);
}

bool W6PlatformDefinition::supportsVideoInput(VideoInputKey const& key) const
{
    // Must name the same keys as getVideoInputs, so a new input has to be added in both places.
    return key == w6Dvi0 || key == w6Sdi0 || key == w6Sdi1;
}

std::vector<VideoInputKey> W6PlatformDefinition::getVideoInputs() const
{
    return {w6Dvi0, w6Sdi0, w6Sdi1};
}

std::vector<VideoInputKey> W6PlatformDefinition::getGenlockSources() const
{
    return {w6Dvi0, w6Sdi0, w6Sdi1, w6ReferenceInput};
}

unsigned int W6PlatformDefinition::getMaximumFrameMultiplier() const
{
    return 6;
}

bool W6PlatformDefinition::forcesLowLatency(CanvasCapacity const& capacity) const
{
    // Low latency is avoided only by a capacity equal to the nominal one, so a smaller canvas
    // forces it too.
    return !(capacity == getNominalCanvasCapacity());
}

QString W6PlatformDefinition::getDisplayString(DisplayString which) const
{
    return DruneModelRules::nominalCanvasNote(which);
}

// The counterpart of the loop-state overload for callers that hold a set of received interfaces
// instead; both defer to the same loopback helper.
CableRedundancyState W6PlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                   InterfaceSet const& rx) const
{
    return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, rx);
}
