/*
 * Passes a test's platform definition and offline flag to the base configuration, using the shared
 * test engine.
 */
#include "video_input_database.h"

#include "../../platform_configurations/test_platform_configuration.h"

VideoTestConfiguration::VideoTestConfiguration(std::shared_ptr<PlatformDefinition> definition, bool offline)
    : PlatformConfiguration(offline, false, testConfigurationEngine(), std::move(definition), nullptr)
{
}
