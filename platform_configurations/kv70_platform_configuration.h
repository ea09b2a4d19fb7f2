#pragma once

#include "welk_platform_configuration.h"

// The configuration of the KV70 processor (platform code 3): the Welk
// family's with the KV70's definition and processor failover, whose model
// is registered under PropertyId::Failover after the family's models and
// follows the project and the failover changes through the hooks below.
class KV70PlatformConfiguration : public WelkPlatformConfiguration
{
    Q_OBJECT

public:
    KV70PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                              QObject* parent);
    ~KV70PlatformConfiguration() override;

protected:
    void onProjectOpenedInternal() override;
    void onProjectClosedInternal() override;
    void onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal) override;

private:
    // The failover model joins here: made with the configuration and the
    // engine's preset editor, registered under PropertyId::Failover, told
    // of project opening and closing and of the two failover changes by the
    // hooks above.
    void createFailoverModel(HalcyteAppEngine& engine);
};
