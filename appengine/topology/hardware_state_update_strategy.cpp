/*
 * Chooses the processor family's strategy by the dynamic type of the platform definition, and
 * holds the output link update that the families share. That update asks the subclass about each
 * output through outputHasLink(). A null definition is turned away only in create(); the other
 * code dereferences it unchecked.
 */
#include "hardware_state_update_strategy.h"

#include "drune_state_update_strategy.h"
#include "welk_state_update_strategy.h"

#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/drune_platform_definition.h>
#include <halcyte_objects/platform/welk_platform_definition.h>

std::unique_ptr<HardwareStateUpdateStrategy> HardwareStateUpdateStrategy::create(
    std::shared_ptr<PlatformDefinition const> definition)
{
    if (!definition)
        return nullptr;
    // The cast only looks at the object. Ownership moves in the branch that returns, so the next
    // test still has a definition to examine.
    if (dynamic_cast<WelkPlatformDefinition const*>(definition.get()))
        return std::make_unique<WelkStateUpdateStrategy>(std::move(definition));
    if (dynamic_cast<DrunePlatformDefinition const*>(definition.get()))
        return std::make_unique<DruneStateUpdateStrategy>(std::move(definition));
    return nullptr;
}

HardwareStateUpdateStrategy::HardwareStateUpdateStrategy(std::shared_ptr<PlatformDefinition const> definition)
    : m_definition(std::move(definition))
{
}

HardwareStateUpdateStrategy::~HardwareStateUpdateStrategy() = default;

bool HardwareStateUpdateStrategy::updateOutputLinkState(PanelNetworkState& state)
{
    if (m_definition->getTrunkCount() > 1)
        return false;
    bool changed = false;
    for (unsigned int const output : m_definition->getVideoOutputInterfaceIndices()) {
        // An output whose link no strategy knows keeps its flag: clearing it
        // would report every output as unlinked.
        std::optional<bool> const has = outputHasLink(output);
        PanelInterface const interface(output, 0);
        // An unknown link must be ruled out before `*has` is read. Equal flags are skipped, so
        // `changed` reports real differences and the caller need not commit an unchanged state.
        if (!has || *has == state.hasLink(interface))
            continue;
        state.setHasLink(interface, *has);
        changed = true;
    }
    return changed;
}
