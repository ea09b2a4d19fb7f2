/*
 * Supplies the configuration used while no processor is attached: the shared models of the base
 * class, made at once from a platform definition, and empty answers for the pipeline bar.
 */
#include "offline_platform_configuration.h"

#include "create_platform_definition.h"

#include <halcyte_objects/platform/platform_definition.h>

// The two true flags mark the configuration as offline and allow projects to open, so the base
// constructor goes on to make the shared models.
OfflinePlatformConfiguration::OfflinePlatformConfiguration(HalcyteAppEngine& engine,
                                                           std::shared_ptr<PlatformDefinition> definition,
                                                           QObject* parent)
    : PlatformConfiguration(true, true, engine, std::move(definition), parent)
{
}

OfflinePlatformConfiguration::~OfflinePlatformConfiguration() = default;

std::shared_ptr<PlatformConfiguration> OfflinePlatformConfiguration::create(Platform platform,
                                                                            HalcyteAppEngine& engine, QObject* parent)
{
    std::shared_ptr<PlatformDefinition> definition = createPlatformDefinition(platform);
    // The base constructor treats a null definition as fatal, so an unknown platform has to be
    // turned away here.
    if (!definition)
        return nullptr;
    return std::make_shared<OfflinePlatformConfiguration>(engine, std::move(definition), parent);
}

std::vector<PipelineTileGroup> OfflinePlatformConfiguration::getPipelineTileGroups()
{
    return {};
}

PipelineTileGroup OfflinePlatformConfiguration::getPipelineSystemGroup()
{
    return {};
}
