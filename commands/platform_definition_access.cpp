/*
 * Holds the installed platform definition in one shared pointer; a reader gets its own reference,
 * which stays valid after a replacement.
 */
#include <commands/platform_definition_access.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <utility>

namespace HalcyteOperations {

namespace {
// The local static is built on first use, whatever the initialisation order.
std::shared_ptr<PlatformDefinition const>& installedPlatformDefinition()
{
    static std::shared_ptr<PlatformDefinition const> definition;
    return definition;
}
} // namespace

void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> definition)
{
    installedPlatformDefinition() = std::move(definition);
}

std::shared_ptr<PlatformDefinition const> platformDefinition()
{
    return installedPlatformDefinition();
}

} // namespace HalcyteOperations
