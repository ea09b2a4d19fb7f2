#pragma once

#include "platform_configuration.h"

#include <memory>

// What the canvas reads of a platform configuration while a project is
// edited offline and no processor family has built its own: the platform
// definition, the offline flag, the current layer and the rectangle
// constrainers, all from the shared part of every configuration. It has no
// processing stages and no pipeline tiles. The application object makes it
// when a project opens offline without a family configuration; a family's
// own configuration replaces it. GUI thread only.
class OfflinePlatformConfiguration : public PlatformConfiguration
{
    Q_OBJECT

public:
    OfflinePlatformConfiguration(HalcyteAppEngine& engine, std::shared_ptr<PlatformDefinition> definition,
                                 QObject* parent);
    ~OfflinePlatformConfiguration() override;

    // Null for a platform code without a definition.
    static std::shared_ptr<PlatformConfiguration> create(Platform platform, HalcyteAppEngine& engine, QObject* parent);

    std::vector<PipelineTileGroup> getPipelineTileGroups() override;
    PipelineTileGroup getPipelineSystemGroup() override;
};
