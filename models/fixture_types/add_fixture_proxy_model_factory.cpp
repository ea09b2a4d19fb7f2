/*
 * Installs a callable that builds the add-fixture proxy model on demand. The engine's parts are
 * looked up on each call, not at installation, so the slot can be filled before they exist.
 */
#include "add_fixture_proxy_model_factory.h"
#include <appengine/fixture_types/add_fixture_proxy_model.h>

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/topology/panel_topology.h>

void installAddFixtureProxyModelFactory(EnginePartFactories& factories)
{
    factories.addFixtureProxyModel = [](HalcyteAppEngine& engine) -> std::unique_ptr<AddFixtureProxyModel> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!engine.panelTopology || !core || !core->fixturePainter || !core->stateMachine)
            return nullptr;
        // No parent is passed because the returned unique_ptr is the owner.
        return std::make_unique<AddFixtureProxyModel>(*engine.panelTopology, *core->fixturePainter,
                                                      *core->stateMachine, nullptr);
    };
}
