/*
 * Stores a callable that reads the engine's parts when it is called, not when it is installed, and
 * gives the caller ownership of a new painter. Each part is passed as a raw pointer, null when it
 * or the core is missing, so a painter is made in every case.
 */
#include "fixture_painter_factory.h"

#include "halcyte_fixture_painter.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/array_tool_property_model.h>
#include <appengine/parts/association_tool.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>

#include <appengine/topology/fixture_topology.h>

void installFixturePainterFactory(EnginePartFactories& factories)
{
    factories.fixturePainter = [](HalcyteAppEngine& engine) -> std::unique_ptr<FixturePainter> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        return std::make_unique<HalcyteFixturePainter>(
            core ? core->arrayToolPropertyModel.get() : nullptr, engine.fixtureTopology.get(),
            core ? core->associationTool.get() : nullptr, core ? core->stateMachine.get() : nullptr,
            core ? core->propertyWidgetList.get() : nullptr);
    };
}
