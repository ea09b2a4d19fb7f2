/*
 * Runs the strategy's four updates on the panel network state within a single edit context, and
 * commits once if at least one of them reports a change.
 */
#include "hardware_state_updater.h"

#include "hardware_state_update_strategy.h"

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

HardwareStateUpdater::HardwareStateUpdater(std::unique_ptr<HardwareStateUpdateStrategy> strategy)
    : m_strategy(std::move(strategy))
{
}

HardwareStateUpdater::~HardwareStateUpdater() = default;

void HardwareStateUpdater::updatePanelNetworkState(InterfaceStatistics const& statistics) const
{
    // HardwareStateUpdateStrategy::create() returns null for a platform it does not know; the
    // update then does nothing.
    if (!m_strategy)
        return;
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        Archive::ObjectPtr<PanelNetworkState> const state = Archive::getMod(Halcyte::panelNetworkStateTag);
        if (!state)
            return;
        // Every step runs, whatever the earlier ones found.
        bool changed = m_strategy->updateOutputLinkState(*state);
        // The call stands left of `||` on purpose: with `changed` first, short-circuiting would
        // skip the update as soon as an earlier step had changed something.
        changed = m_strategy->updateTrunkLinkState(*state) || changed;
        changed = m_strategy->updateRedundantLoopState(*state) || changed;
        changed = m_strategy->updateTrunkDistributionModes(*state, statistics) || changed;
        if (changed)
            context.commit();
    } catch (Archive::archive_exception const&) {
        // The context is dropped; the next statistics bring the state up to date.
    }
}
