#pragma once

#include "drune_platform_configuration.h"

// The configuration of the Q7 processor (platform code 1): a DVI input and a scaler.
class Q7PlatformConfiguration : public DrunePlatformConfiguration
{
    Q_OBJECT

public:
    Q7PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                            QObject* parent);
    ~Q7PlatformConfiguration() override;
};
