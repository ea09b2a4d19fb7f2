/*
 * Answers only which platform this is; the rest is inherited.
 */
#include "x9_platform_definition.h"

Platform X9PlatformDefinition::getPlatform() const
{
    return Platform::X9;
}
