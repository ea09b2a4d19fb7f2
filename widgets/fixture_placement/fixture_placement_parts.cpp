/*
 * Hands the main widget and the fixture properties functions that build the placement widgets when
 * they are needed. The functions look up the engine's objects when called, not when installed, so
 * installing may come before the engine has them all. A function that finds one missing returns
 * null instead of a widget or filter.
 */
#include "fixture_placement_parts.h"

#include "add_fixture_widget.h"
#include "change_fixture_types_dialog.h"
#include "fixture_painter_widget.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/fixture_types/change_fixture_type_proxy_model.h>
#include <models/project/fixture_type_chooser.h>
#include <appengine/topology/panel_topology.h>
#include <widgets/main_widget/main_widget_parts.h>

void installFixturePlacementParts(MainWidgetParts& parts, HalcyteAppEngine& engine)
{
    parts.addFixtureWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!core || !core->addFixtureProxyModel || !core->stateMachine || !core->fixturePainter)
            return nullptr;
        return new AddFixtureWidget(*core->addFixtureProxyModel, *core->stateMachine, *core->fixturePainter, parent);
    };
    parts.fixturePainterWidget = [](HalcyteAppEngine& engine, QWidget* parent) -> MainWidgetPanel* {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        // Null both when there is no model and when the model is of another type.
        auto* const model =
            core ? dynamic_cast<HalcyteArrayToolPropertyModel*>(core->arrayToolPropertyModel.get()) : nullptr;
        // A model implies a core, so the core needs no check of its own here.
        if (!model || !core->stateMachine)
            return nullptr;
        return new FixturePainterWidget(*model, *core->stateMachine, parent);
    };
    // Unlike the two slots, which get the engine as an argument, this function holds a reference
    // to it until it is replaced.
    ChangeFixtureTypesDialog::setProxyMaker([&engine]() -> std::unique_ptr<ChangeFixtureTypeProxyModel> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!core || !engine.panelTopology || !core->fixturePainter || !core->stateMachine)
            return nullptr;
        return std::make_unique<ChangeFixtureTypeProxyModel>(*engine.panelTopology, *core->fixturePainter,
                                                             *core->stateMachine);
    });
    FixtureTypeChooser::install(&ChangeFixtureTypesDialog::getNewFixtureType);
}

// Leaves the slots in the main widget's parts alone, since they capture nothing.
void uninstallFixturePlacementParts()
{
    FixtureTypeChooser::install({});
    ChangeFixtureTypesDialog::setProxyMaker({});
}
