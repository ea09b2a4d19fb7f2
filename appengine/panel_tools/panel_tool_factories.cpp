/*
 * Stores three factories that build the panel tools later, when the engine calls them. The two
 * tools that need the state machine return null if the user-interface core or a part they depend
 * on is absent, so callers must handle a null result.
 */
#include "panel_tool_factories.h"

#include "halcyte_gravisk_tool.h"
#include "halcyte_highlight_tool.h"
#include "halcyte_panel_osd_controller.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>

#include <appengine/topology/panel_topology.h>

void installPanelToolFactories(EnginePartFactories& factories, PanelParameterWriter& writer)
{
    // The writer is captured by reference, so it must also outlive the stored factories.
    factories.panelOsdController = [&writer](HalcyteAppEngine&) -> std::unique_ptr<PanelOsdController> {
        return std::make_unique<HalcytePanelOsdController>(writer);
    };
    factories.graviskTool = [](HalcyteAppEngine& engine) -> std::unique_ptr<GraviskTool> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!core || !core->stateMachine)
            return nullptr;
        return std::make_unique<HalcyteGraviskTool>(*core->stateMachine);
    };
    factories.highlightTool = [&writer](HalcyteAppEngine& engine) -> std::unique_ptr<HighlightTool> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        // The highlight tool keeps references to these parts, so the display controller and the
        // topology must exist before this factory runs.
        if (!core || !core->stateMachine || !core->panelOsdController || !engine.panelTopology)
            return nullptr;
        return std::make_unique<HalcyteHighlightTool>(*core->stateMachine, *core->panelOsdController,
                                                      *engine.panelTopology, writer);
    };
}
