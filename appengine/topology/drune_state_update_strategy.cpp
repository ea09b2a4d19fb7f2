/*
 * Answers each query with "no change" or "not known", without reading or writing the state passed
 * in.
 */
#include "drune_state_update_strategy.h"

DruneStateUpdateStrategy::DruneStateUpdateStrategy(std::shared_ptr<PlatformDefinition const> definition)
    : HardwareStateUpdateStrategy(std::move(definition))
{
}

bool DruneStateUpdateStrategy::updateTrunkLinkState(PanelNetworkState&)
{
    return false;
}

bool DruneStateUpdateStrategy::updateRedundantLoopState(PanelNetworkState&)
{
    return false;
}

bool DruneStateUpdateStrategy::updateTrunkDistributionModes(PanelNetworkState&, InterfaceStatistics const&)
{
    return false;
}

std::optional<bool> DruneStateUpdateStrategy::outputHasLink(unsigned int)
{
    // Empty rather than false, because false would claim that the output has no link.
    return std::nullopt;
}
