#pragma once

#include "drune_platform_configuration.h"

// The configuration of the W6 processor (platform code 0): a DVI input, two SDI inputs, a scaler and the colour replace and correction stages.
class W6PlatformConfiguration : public DrunePlatformConfiguration
{
    Q_OBJECT

public:
    W6PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                            QObject* parent);
    ~W6PlatformConfiguration() override;

private:
    // The output count follows the processor's Ethernet expansion card:
    // four outputs without it, six with it.
    void refreshOutputCount();
};
