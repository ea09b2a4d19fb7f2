#pragma once

#include "welk_platform_definition.h"

// The Welk rules with eight outputs paired into four redundant loops, judged
// by the loopback rules; source scaling is off in low-latency mode. Abstract:
// a model class supplies its platform code. Immutable after construction.
class BorealixPlatformDefinition : public WelkPlatformDefinition
{
public:
    BorealixPlatformDefinition();

    unsigned int getOutputCount() const override;
    unsigned int getRedundantLoopCount() const override;
    unsigned int getRedundantLoopIndex(unsigned int output) const override;
    // The loop's first output when redundancy is enabled for the loop, else
    // the output itself.
    unsigned int getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const override;
    // The loop's second output, whatever the mask.
    unsigned int getBackupOutputIndex(unsigned int output) const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx,
                                                 ChannelLoopState const& loopState) const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx, InterfaceSet const& rx) const override;
};
