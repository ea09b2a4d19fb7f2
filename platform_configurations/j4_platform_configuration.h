#pragma once

#include "drune_platform_configuration.h"

// The configuration of the J4 processor (platform code 2): a DVI input only.
class J4PlatformConfiguration : public DrunePlatformConfiguration
{
    Q_OBJECT

public:
    J4PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                            QObject* parent);
    ~J4PlatformConfiguration() override;
};
