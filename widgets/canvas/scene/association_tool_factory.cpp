/*
 * Registers a deferred maker for the association tool: installing only stores a lambda, and the
 * engine's parts are looked up when that lambda is called, so they need not exist at install time.
 */
#include "association_tool_factory.h"

#include "halcyte_association_tool.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/array_tool_property_model.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>

#include <appengine/topology/panel_topology.h>

void installAssociationToolFactory(EnginePartFactories& factories)
{
    factories.associationTool = [](HalcyteAppEngine& engine) -> std::unique_ptr<AssociationTool> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        // The core is tested first because three of the parts are read through it; the
        // dereferences below rely on all four being non-null.
        if (!core || !core->arrayToolPropertyModel || !core->highlightTool || !core->stateMachine ||
            !engine.panelTopology)
            return nullptr;
        return std::make_unique<HalcyteAssociationTool>(*core->arrayToolPropertyModel, *core->highlightTool,
                                                        *engine.panelTopology, *core->stateMachine);
    };
}
