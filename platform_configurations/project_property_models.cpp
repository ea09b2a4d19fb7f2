/*
 * Fills the set of project property models in one pass from the parts the engine has. The order
 * matters, because both proxies take models made earlier in the pass.
 */
#include "project_property_models.h"

#include <models/project/canvas_property_model.h>
#include <models/project/fixture_property_model.h>
#include <models/project/group_property_model.h>
#include <models/project/group_proxy_property_model.h>
#include <models/project/overrides_property_model.h>
#include <models/project/preset_property_model.h>
#include <models/colour_stages/colour_override_property_model.h>
#include <models/colour_stages/colour_override_proxy_property_model.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/parts/support_tracker.h>
#include <models/presets/preset_editor.h>

void ProjectPropertyModels::create(bool offline, HalcyteAppEngine& engine, QObject* parent)
{
    m_fixturePropertyModel = new FixturePropertyModel(engine.fixtureLibrary, parent);
    m_groupPropertyModel = new GroupPropertyModel(engine.presetEditor.get(), parent);
    m_groupProxyPropertyModel = new GroupProxyPropertyModel(m_groupPropertyModel, parent);
    m_canvasPropertyModel = new CanvasPropertyModel(offline, engine.presetEditor.get(), parent);
    m_presetPropertyModel = new PresetPropertyModel(parent);
    // This model takes the preset editor by reference and so needs one, while the group and canvas
    // models are made either way and receive the pointer.
    if (engine.presetEditor)
        m_overridesPropertyModel = new OverridesPropertyModel(*engine.presetEditor, parent);
    Solvenor::SupportTracker* const supportTracker =
        engine.processorUiCore ? engine.processorUiCore->supportTracker.get() : nullptr;
    // The editor test repeats the one above, so m_overridesPropertyModel is set by the time the
    // colour proxy receives it. With an editor but no tracker, the override switches exist without
    // the colour pair.
    if (engine.presetEditor && supportTracker) {
        m_colourOverrideModel = new ColourOverridePropertyModel(*engine.presetEditor, *supportTracker, parent);
        m_colourOverrideProxyModel =
            new ColourOverrideProxyPropertyModel(m_colourOverrideModel, m_overridesPropertyModel, parent);
    }
}
