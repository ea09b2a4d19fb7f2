#pragma once

#include "hardware_state_update_strategy.h"

// The Welk family: each trunk set to detect its distribution mode follows
// the traffic on its interfaces; nothing else is derived.
class WelkStateUpdateStrategy : public HardwareStateUpdateStrategy
{
public:
    explicit WelkStateUpdateStrategy(std::shared_ptr<PlatformDefinition const> definition);

    bool updateTrunkLinkState(PanelNetworkState& state) override;
    bool updateRedundantLoopState(PanelNetworkState& state) override;
    bool updateTrunkDistributionModes(PanelNetworkState& state, InterfaceStatistics const& statistics) override;
    std::optional<bool> outputHasLink(unsigned int output) override;
};
