/*
 * Maps a platform code to the configuration class of its processor family and constructs it with
 * the caller's arguments unchanged. A code without a case gives null, so callers must test the
 * result.
 */
#include "create_platform_configuration.h"

#include "j4_platform_configuration.h"
#include "kv70_platform_configuration.h"
#include "q7_platform_configuration.h"
#include "w6_platform_configuration.h"
#include "x9_platform_configuration.h"

#include <halcyte_objects/vocabulary/platform.h>

std::shared_ptr<PlatformConfiguration> createFamilyPlatformConfiguration(Platform platform, bool offline,
                                                                         bool hardwareInitAllowsProjectOpen,
                                                                         HalcyteAppEngine& engine, QObject* parent)
{
    // The cases are plain numbers, so they are tied to the values of Platform and must change
    // along with them. Code 3 makes a KV70 configuration, for instance, while 4 has no case and
    // ends in the null default.
    switch (static_cast<unsigned int>(platform)) {
    case 0:
        return std::make_shared<W6PlatformConfiguration>(offline, hardwareInitAllowsProjectOpen, engine, parent);
    case 1:
        return std::make_shared<Q7PlatformConfiguration>(offline, hardwareInitAllowsProjectOpen, engine, parent);
    case 2:
        return std::make_shared<J4PlatformConfiguration>(offline, hardwareInitAllowsProjectOpen, engine, parent);
    case 3:
        return std::make_shared<KV70PlatformConfiguration>(offline, hardwareInitAllowsProjectOpen, engine, parent);
    case 6:
        return std::make_shared<X9PlatformConfiguration>(offline, hardwareInitAllowsProjectOpen, engine, parent);
    default:
        return nullptr;
    }
}
