/*
 * Picks the definition class by enumerator and returns a new shared instance on each call; nothing
 * is cached.
 */
#include "create_platform_definition.h"

#include "j4_platform_definition.h"
#include "kv70_platform_definition.h"
#include "q7_platform_definition.h"
#include "w6_platform_definition.h"
#include "x9_platform_definition.h"

std::shared_ptr<PlatformDefinition> createPlatformDefinition(Platform platform)
{
    switch (platform) {
    case Platform::W6:
        return std::make_shared<W6PlatformDefinition>();
    case Platform::Q7:
        return std::make_shared<Q7PlatformDefinition>();
    case Platform::J4:
        return std::make_shared<J4PlatformDefinition>();
    case Platform::KV70:
        return std::make_shared<KV70PlatformDefinition>();
    case Platform::X9:
        return std::make_shared<X9PlatformDefinition>();
    // These are listed instead of a default, so that a compiler can warn when a new enumerator has
    // no case. Values outside the enumerators also leave the switch and reach the null below.
    case Platform::PC:
    case Platform::None:
        break;
    }
    return nullptr;
}
