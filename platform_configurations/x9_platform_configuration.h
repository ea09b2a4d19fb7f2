#pragma once

#include "welk_platform_configuration.h"

// The configuration of the X9 processor (platform code 6): the Welk family's
// with the X9's definition, nothing more.
class X9PlatformConfiguration : public WelkPlatformConfiguration
{
    Q_OBJECT

public:
    X9PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                            QObject* parent);
    ~X9PlatformConfiguration() override;
};
