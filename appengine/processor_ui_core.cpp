/*
 * Builds, configures and tears down the set of editing parts that hang off the engine. initialise
 * fills the slots, mostly through the engine's factories, and the destructor empties them
 * explicitly in an order of its own. In between, platform changes, project opening and closing and
 * language changes are passed on to the parts that exist. A slot may be null at any of these
 * moments, so calls into the parts are guarded, and a part that is absent when a notification goes
 * out does not get it later from here.
 */
#include "processor_ui_core.h"
#include "engine_part_slot_p.h"
#include "halcyte_actions.h"
#include "halcyte_app_engine.h"
#include "parts/add_fixture_proxy_model.h"
#include "parts/array_tool_property_model.h"
#include "parts/association_tool.h"
#include "parts/available_profiles.h"
#include "parts/canvas_active_area.h"
#include "parts/canvas_navigator_scene.h"
#include "parts/canvas_scene.h"
#include "parts/edit_topology_tool.h"
#include "parts/fixture_painter.h"
#include "parts/fixture_topology_corrections_tool.h"
#include "parts/gravisk_tool.h"
#include "parts/highlight_tool.h"
#include "parts/log_filter_model.h"
#include "parts/panel_osd_controller.h"
#include "parts/preset_tool.h"
#include "parts/profiled_types.h"
#include "parts/property_widget_list.h"
#include "parts/support_tracker.h"
#include "parts/video_frame_eye_dropper.h"
#include <appengine/topology/accelerated_association_tool.h>
#include <appengine/topology/panel_topology.h>
#include "state_machine.h"
#include "undo_stack.h"

#include <os/logging.h>

#include <models/platform/platform_context.h>

#include <QString>

namespace {

constexpr int kUndoStackLength = 100;

} // namespace

// Defaulted here rather than in the header, where the part types are only forward declared and
// unique_ptr could not destroy them.
ProcessorUiCore::ProcessorUiCore() = default;

// The explicit resets matter: left to the language, members die in reverse order of declaration,
// which would destroy undoStack before stateMachine. A part added to the class needs its place in
// this list too.
ProcessorUiCore::~ProcessorUiCore()
{
    // Tools go before the state machine, undo stack and topologies they refer to.
    canvasNavigatorScene.reset();
    canvasScene.reset();
    videoFrameEyeDropper.reset();
    canvasActiveArea.reset();
    addFixtureProxyModel.reset();
    fixturePainter.reset();
    // The shared action pointer is cleared before the tool dies, so it is not left dangling, and
    // only if it still points at this object's tool. A pointer that someone else has set since is
    // left alone.
    if (acceleratedAssociationTool && HalcyteActions::acceleratedAssociation == acceleratedAssociationTool.get())
        HalcyteActions::acceleratedAssociation = nullptr;
    acceleratedAssociationTool.reset();
    associationTool.reset();
    arrayToolPropertyModel.reset();
    highlightTool.reset();
    fixtureTopologyCorrectionsTool.reset();
    editTopologyTool.reset();
    graviskTool.reset();
    supportTracker.reset();
    // These two are already null when the project was closed beforehand; resetting an empty
    // unique_ptr does nothing.
    profiledTypes.reset();
    availableProfiles.reset();
    presetTool.reset();
    propertyWidgetList.reset();
    stateMachine.reset();
    undoStack.reset();
    logFilterModel.reset();
    panelOsdController.reset();
}

// Call this before setPlatformConfiguration and onProjectOpened, since both pass over parts that
// are not there yet. Each factory is handed the engine itself, so the order of the lines decides
// which earlier parts a factory can find through it.
void ProcessorUiCore::initialise(HalcyteAppEngine& engine)
{
    EnginePartFactories const& factories = engine.factories;
    EngineParts::make(panelOsdController, factories.panelOsdController, engine);
    EngineParts::make(logFilterModel, factories.logFilterModel, engine);
    EngineParts::install(undoStack, std::make_unique<UndoStack>(kUndoStackLength));
    EngineParts::make(acceleratedAssociationTool, factories.acceleratedAssociationTool, engine);
    // The factory may leave the slot empty, in which case the shared action pointer keeps its
    // value.
    if (acceleratedAssociationTool)
        HalcyteActions::acceleratedAssociation = acceleratedAssociationTool.get();
    // Dereferences undoStack, so the install above has to come first. The topology is passed as
    // the raw pointer the engine holds at this moment; replacing it later in the engine does not
    // reach the state machine from here.
    EngineParts::install(stateMachine, std::make_unique<StateMachine>(*undoStack, engine.panelTopology.get()));
    EngineParts::make(propertyWidgetList, factories.propertyWidgetList, engine);
    EngineParts::make(presetTool, factories.presetTool, engine);
    EngineParts::make(supportTracker, factories.supportTracker, engine);
    EngineParts::make(graviskTool, factories.graviskTool, engine);
    EngineParts::make(editTopologyTool, factories.editTopologyTool, engine);
    EngineParts::make(fixtureTopologyCorrectionsTool, factories.fixtureTopologyCorrectionsTool, engine);
    EngineParts::make(highlightTool, factories.highlightTool, engine);
    EngineParts::make(arrayToolPropertyModel, factories.arrayToolPropertyModel, engine);
    EngineParts::make(associationTool, factories.associationTool, engine);
    EngineParts::make(fixturePainter, factories.fixturePainter, engine);
    EngineParts::make(addFixtureProxyModel, factories.addFixtureProxyModel, engine);
    EngineParts::make(canvasActiveArea, factories.canvasActiveArea, engine);
    EngineParts::make(videoFrameEyeDropper, factories.videoFrameEyeDropper, engine);
    EngineParts::make(canvasScene, factories.canvasScene, engine);
    // The association tool is made before the scene and so cannot get it when it is built. The two
    // are joined here, once both slots have had their chance to be filled.
    if (associationTool && canvasScene)
        associationTool->setCanvasScene(canvasScene.get());
    EngineParts::make(canvasNavigatorScene, factories.canvasNavigatorScene, engine);
}

// Hands the platform to the parts in the form each one takes: the definition by reference, the
// shared definition, or the whole context.
void ProcessorUiCore::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration.get());
    // Without a definition nothing is passed on at all, so the parts stay together on whatever
    // platform they had before.
    if (!definition) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The editing tools were given no platform definition"));
        return;
    }
    if (arrayToolPropertyModel)
        arrayToolPropertyModel->setPlatformDefinition(*definition);
    if (presetTool)
        presetTool->setPlatformDefinition(definition);
    if (graviskTool)
        graviskTool->setPlatformConfiguration(configuration);
    if (fixturePainter)
        fixturePainter->setPlatformDefinition(definition);
    if (videoFrameEyeDropper)
        videoFrameEyeDropper->setPlatformConfiguration(configuration);
    if (canvasScene)
        canvasScene->setPlatformConfiguration(configuration);
    if (canvasActiveArea)
        canvasActiveArea->setPlatformConfiguration(configuration);
}

void ProcessorUiCore::onProjectOpened(HalcyteAppEngine& engine)
{
    // These two live for one project: made here and destroyed in onProjectClosed. They are made
    // before the corrections tool is told, so they are in place by the time it reacts.
    EngineParts::make(profiledTypes, engine.factories.profiledTypes, engine);
    EngineParts::make(availableProfiles, engine.factories.availableProfiles, engine);
    if (fixtureTopologyCorrectionsTool)
        fixtureTopologyCorrectionsTool->onProjectOpened();
}

void ProcessorUiCore::onProjectClosed()
{
    // The tracker is told first, while the profile models and the scenes' project contents are
    // still there.
    if (supportTracker)
        supportTracker->onProjectClosed();
    // Only these two are destroyed; the tools and scenes stay alive and are merely told to let go
    // of the project.
    profiledTypes.reset();
    availableProfiles.reset();
    if (canvasNavigatorScene)
        canvasNavigatorScene->onProjectClosed();
    if (canvasScene)
        canvasScene->onProjectClosed();
    if (canvasActiveArea)
        canvasActiveArea->onProjectClosed();
    if (fixturePainter)
        fixturePainter->onProjectClosed();
    if (graviskTool)
        graviskTool->onProjectClosed();
    if (fixtureTopologyCorrectionsTool)
        fixtureTopologyCorrectionsTool->onProjectClosed();
}

void ProcessorUiCore::retranslate()
{
    // Null whenever no project is open, so a language change between projects skips both profile
    // models. Before initialise every slot is null and the whole method does nothing.
    if (profiledTypes)
        profiledTypes->refreshTypeNames();
    if (availableProfiles)
        availableProfiles->refreshTypeNames();
    if (canvasScene)
        canvasScene->retranslate();
    if (graviskTool)
        graviskTool->retranslate();
    if (stateMachine)
        stateMachine->retranslateActions();
    if (undoStack)
        undoStack->retranslate();
    if (fixturePainter)
        fixturePainter->retranslate();
    if (canvasActiveArea)
        canvasActiveArea->retranslate();
    if (presetTool)
        presetTool->retranslate();
    if (highlightTool)
        highlightTool->retranslate();
    if (videoFrameEyeDropper)
        videoFrameEyeDropper->retranslate();
    if (editTopologyTool)
        editTopologyTool->retranslate();
    if (propertyWidgetList)
        propertyWidgetList->retranslate();
    if (arrayToolPropertyModel)
        arrayToolPropertyModel->retranslate();
    if (fixtureTopologyCorrectionsTool)
        fixtureTopologyCorrectionsTool->retranslate();
}
