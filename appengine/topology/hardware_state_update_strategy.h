#pragma once

#include <memory>
#include <optional>

class InterfaceStatistics;
class PanelNetworkState;
class PlatformDefinition;

// How the live panel network state follows the processor's interface
// statistics on one processor family: a subclass per family, chosen from the
// platform definition. Owned by the hardware state updater; called on the
// thread that edits the project database, inside its edit context.
class HardwareStateUpdateStrategy
{
public:
    // A strategy for the definition's family; none without a definition or
    // for a family without one.
    static std::unique_ptr<HardwareStateUpdateStrategy> create(std::shared_ptr<PlatformDefinition const> definition);

    explicit HardwareStateUpdateStrategy(std::shared_ptr<PlatformDefinition const> definition);
    virtual ~HardwareStateUpdateStrategy();

    // Each update returns whether it changed the state.
    virtual bool updateTrunkLinkState(PanelNetworkState& state) = 0;
    virtual bool updateRedundantLoopState(PanelNetworkState& state) = 0;
    virtual bool updateTrunkDistributionModes(PanelNetworkState& state, InterfaceStatistics const& statistics) = 0;
    // Whether the video output has link; nothing when the strategy cannot
    // tell, and the output's link flag is then left as it is.
    virtual std::optional<bool> outputHasLink(unsigned int output) = 0;

    // Sets the link flag of every video output whose link the strategy
    // knows, on platforms with a single trunk.
    bool updateOutputLinkState(PanelNetworkState& state);

    PlatformDefinition const& definition() const { return *m_definition; }

private:
    std::shared_ptr<PlatformDefinition const> m_definition;
};
