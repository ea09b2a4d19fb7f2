#pragma once

#include "hardware_state_update_strategy.h"

// The Drune family: the processor reports nothing from which its network
// state could be derived, so nothing changes.
class DruneStateUpdateStrategy : public HardwareStateUpdateStrategy
{
public:
    explicit DruneStateUpdateStrategy(std::shared_ptr<PlatformDefinition const> definition);

    bool updateTrunkLinkState(PanelNetworkState& state) override;
    bool updateRedundantLoopState(PanelNetworkState& state) override;
    bool updateTrunkDistributionModes(PanelNetworkState& state, InterfaceStatistics const& statistics) override;
    std::optional<bool> outputHasLink(unsigned int output) override;
};
