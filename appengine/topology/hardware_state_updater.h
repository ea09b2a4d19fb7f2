#pragma once

#include <memory>

class HardwareStateUpdateStrategy;
class InterfaceStatistics;

// Brings the live panel network state of the current database up to date
// from the processor's interface statistics, through the strategy of the
// processor family. Owned by whoever receives the statistics; runs on the
// thread that edits the project database.
class HardwareStateUpdater
{
public:
    explicit HardwareStateUpdater(std::unique_ptr<HardwareStateUpdateStrategy> strategy);
    ~HardwareStateUpdater();

    // One edit that commits only when something changed; a database error
    // drops it silently (the next statistics try again).
    void updatePanelNetworkState(InterfaceStatistics const& statistics) const;

private:
    std::unique_ptr<HardwareStateUpdateStrategy> m_strategy;
};
