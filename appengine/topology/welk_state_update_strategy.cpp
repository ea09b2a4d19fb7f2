#include "welk_state_update_strategy.h"

#include <halcyte_objects/panel/interface_statistics.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <chrono>
#include <vector>

namespace {

// Traffic within this window before the snapshot counts as recent.
constexpr std::chrono::milliseconds recentWindow{1000};

bool recentTraffic(InterfaceStatistics const& statistics, std::optional<std::vector<unsigned int>> const& interfaces)
{
    return interfaces && statistics.hasReceivedPacketRecently(*interfaces, recentWindow);
}

} // namespace

WelkStateUpdateStrategy::WelkStateUpdateStrategy(std::shared_ptr<PlatformDefinition const> definition)
    : HardwareStateUpdateStrategy(std::move(definition))
{
}

bool WelkStateUpdateStrategy::updateTrunkLinkState(PanelNetworkState&)
{
    return false;
}

bool WelkStateUpdateStrategy::updateRedundantLoopState(PanelNetworkState&)
{
    return false;
}

bool WelkStateUpdateStrategy::updateTrunkDistributionModes(PanelNetworkState& state,
                                                            InterfaceStatistics const& statistics)
{
    using Type = PlatformDefinition::InterfaceType;
    using Mode = PanelNetworkState::TrunkDistributionMode;
    unsigned int const trunkCount = definition().getTrunkCount();
    if (trunkCount < 2)
        return false;
    bool changed = false;
    for (unsigned int trunk = 0; trunk < trunkCount; ++trunk) {
        if (!state.isAutomaticTrunkDistributionModeDetectionEnabled(trunk))
            continue;
        bool const yx = recentTraffic(statistics, definition().getInterfaceIndices(Type::TrunkOutput, trunk))
            || recentTraffic(statistics, definition().getInterfaceIndices(Type::TrunkInterface, trunk));
        bool const vq = recentTraffic(statistics, definition().getInterfaceIndices(Type::VQInterface, trunk));
        // Traffic of both kinds, or of neither, tells nothing.
        if (yx == vq)
            continue;
        Mode const mode = yx ? Mode::Yx : Mode::Vq;
        if (state.getTrunkDistributionMode(trunk) == mode)
            continue;
        state.setTrunkDistributionMode(trunk, mode);
        changed = true;
    }
    return changed;
}

std::optional<bool> WelkStateUpdateStrategy::outputHasLink(unsigned int)
{
    return std::nullopt;
}
