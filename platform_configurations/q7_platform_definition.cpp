/*
 * Answers the platform queries for the Q7 with fixed values.
 */
#include "q7_platform_definition.h"

#include "drune_model_rules_p.h"

#include <halcyte_objects/data_model/canvas_capacity.h>

#include <QString>

namespace {

// The support test, the input list and the genlock list share this key, so they cannot drift
// apart.
constexpr VideoInputKey q7Dvi0{VideoInputType::Dvi, 0};

} // namespace

Q7PlatformDefinition::Q7PlatformDefinition()
{
    setCapabilityFlags(0x14504f47);
    setCapabilityFlags2(0x4104004);
}

Platform Q7PlatformDefinition::getPlatform() const
{
    return Platform::Q7;
}

unsigned int Q7PlatformDefinition::getOutputCount() const
{
    return 1;
}

bool Q7PlatformDefinition::supportsVideoInput(VideoInputKey const& key) const
{
    return key == q7Dvi0;
}

std::vector<VideoInputKey> Q7PlatformDefinition::getVideoInputs() const
{
    return {q7Dvi0};
}

std::vector<VideoInputKey> Q7PlatformDefinition::getGenlockSources() const
{
    return {q7Dvi0};
}

unsigned int Q7PlatformDefinition::getMaximumFrameMultiplier() const
{
    return 6;
}

bool Q7PlatformDefinition::forcesLowLatency(CanvasCapacity const& capacity) const
{
    // Any capacity that does not compare equal to the nominal one forces low latency, a smaller
    // canvas as much as a larger one.
    return !(capacity == getNominalCanvasCapacity());
}

QString Q7PlatformDefinition::getDisplayString(DisplayString which) const
{
    return DruneModelRules::nominalCanvasNote(which);
}
