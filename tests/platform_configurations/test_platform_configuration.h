#pragma once

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <memory>
#include <vector>

// The engine the test configurations are made with: they take nothing from
// it, so one, never initialised, serves every test of a program.
inline HalcyteAppEngine& testConfigurationEngine()
{
    static HalcyteAppEngine engine;
    return engine;
}

// A configuration of one platform, offline or of a connected processor, with
// the platform's real definition, made as a connected processor that forbids
// opening a project leaves it: no models beyond what a test gives it.
class TestConfiguration : public PlatformConfiguration
{
public:
    TestConfiguration(Platform platform, bool offline)
        : PlatformConfiguration(offline, false, testConfigurationEngine(), createPlatformDefinition(platform), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }

    // The processor status model the configuration offers.
    void setProcessorStatusModel(AbstractPropertyModel* model) { m_processorStatusModel = model; }
};
