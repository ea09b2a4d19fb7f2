#pragma once

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <memory>

// A configuration of one platform, offline or of a connected processor, with
// the platform's real definition.
class TestConfiguration : public PlatformConfiguration
{
public:
    TestConfiguration(Platform platform, bool offline)
        : m_platform(platform)
        , m_offline(offline)
        , m_definition(createPlatformDefinition(platform))
    {
    }
    bool isOffline() const override { return m_offline; }
    Platform platform() const override { return m_platform; }
    std::shared_ptr<PlatformDefinition const> platformDefinition() const override { return m_definition; }

private:
    Platform m_platform;
    bool m_offline;
    std::shared_ptr<PlatformDefinition const> m_definition;
};
