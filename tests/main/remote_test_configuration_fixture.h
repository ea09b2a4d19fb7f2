#pragma once

#include "remote_client_fixture.h"

#include "../platform_configurations/test_platform_configuration.h"

// The remote client fixture where a connected processor's project opens
// with the test configuration of its platform.
class RemoteTestConfigurationFixture : public RemoteClientFixture
{
protected:
    void SetUp() override
    {
        ManagementApp::setPlatformConfigurationFactory(
            [](Platform platform, bool offline, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
                return std::make_shared<TestConfiguration>(platform, offline);
            });
    }
    void TearDown() override
    {
        RemoteClientFixture::TearDown();
        ManagementApp::setPlatformConfigurationFactory(nullptr);
    }
};
