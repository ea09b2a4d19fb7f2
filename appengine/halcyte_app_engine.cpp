/*
 * Fills the factory slots with builders for the engine's parts, makes the parts in dependency
 * order, and passes platform, project and language changes on to those that exist. The constructor
 * only stores the builders; initialise runs some of them itself and then brings up the
 * user-interface core, whose own parts are built from the engine's. A builder whose prerequisites
 * are absent returns null, and the forwarding methods test each part before using it. The session
 * database and the processor status record live outside the initialise and cleanup cycle and have
 * their own calls.
 */
#include "halcyte_app_engine.h"

#include "array_tools/halcyte_array_tool_property_model.h"
#include "canvas/halcyte_canvas_active_area.h"
#include "engine_part_slot_p.h"
#include "halcyte_actions.h"
#include "parts/halcyte_session_database.h"
#include "parts/log_model.h"
#include "parts/notifications_settings.h"
#include <models/presets/preset_editor.h>
#include "parts/property_widget_list.h"
#include "presets/halcyte_preset_editor.h"
#include <processor_comms/processor_status.h>
#include "processor_ui_core.h"
#include "presets/halcyte_preset_tool.h"
#include "presets/halcyte_video_frame_eye_dropper.h"
#include "run_on_main_event.h"
#include "solvenor/halcyte_support_tracker.h"
#include "layer_cache/layer_cache.h"
#include "state_machine.h"

#include <commands/operations/halcyte_fixture_type_lookup.h>

#include <os/logging.h>

#include <models/platform/platform_context.h>

#include <models/stages/scaler_property_model.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <appengine/topology/accelerated_association_tool.h>
#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <QCoreApplication>
#include <QUuid>

#include <optional>

namespace {

// Gives platform a definite value before the first setPlatformConfiguration.
// initialiseProcessorStatus has no case for 7, so a record made for it takes the default branch.
constexpr unsigned int kNoPlatform = 7;

} // namespace

HalcyteAppEngine::HalcyteAppEngine()
    : platform(static_cast<Platform>(kNoPlatform))
{
    // The session database and the topology parts are built, so their slots come filled.
    factories.sessionDatabase = [](std::optional<QUuid> sessionId) {
        return std::make_unique<HalcyteSessionDatabase>(sessionId);
    };
    factories.panelTopology = [](HalcyteAppEngine&) { return std::make_unique<PanelTopology>(); };
    // Binds the new topology to *engine.panelTopology, so the panel topology must exist first;
    // initialise makes it immediately before.
    factories.fixtureTopology = [](HalcyteAppEngine& engine) {
        auto topology = std::make_unique<FixtureTopology>(*engine.panelTopology);
        topology->setTypeLookup(std::make_unique<HalcyteFixtureTypeLookup>());
        return topology;
    };
    factories.presetEditor = [](HalcyteAppEngine&) -> std::unique_ptr<PresetEditor> {
        return std::make_unique<HalcytePresetEditor>();
    };
    factories.redundancyErrorMonitor = [](HalcyteAppEngine&) { return std::make_unique<RedundancyErrorMonitor>(); };
    factories.notificationsSettings = [](HalcyteAppEngine&) { return std::make_unique<NotificationsSettings>(); };
    // The return type is spelled out because nullptr and a unique_ptr would otherwise deduce two
    // different types for one lambda. The same holds for the guarded builders below.
    factories.acceleratedAssociationTool = [](HalcyteAppEngine& engine) -> std::unique_ptr<AcceleratedAssociationTool> {
        if (!engine.panelTopology)
            return nullptr;
        return std::make_unique<AcceleratedAssociationTool>(*engine.panelTopology);
    };
    factories.arrayToolPropertyModel = [](HalcyteAppEngine& engine) -> std::unique_ptr<ArrayToolPropertyModel> {
        if (!engine.processorUiCore || !engine.processorUiCore->stateMachine)
            return nullptr;
        return std::make_unique<HalcyteArrayToolPropertyModel>(*engine.processorUiCore->stateMachine);
    };
    // The active area works on the edit buffer, so the preset editor has to be made before it and
    // outlive it.
    factories.canvasActiveArea = [](HalcyteAppEngine& engine) -> std::unique_ptr<CanvasActiveArea> {
        if (!engine.presetEditor)
            return nullptr;
        return std::make_unique<HalcyteCanvasActiveArea>(*engine.presetEditor);
    };
    // The colour models of the canvas and of the overrides exist only with a tracker.
    factories.supportTracker = [](HalcyteAppEngine& engine) -> std::unique_ptr<Solvenor::SupportTracker> {
        if (!engine.presetEditor)
            return nullptr;
        return std::make_unique<Solvenor::HalcyteSupportTracker>(*engine.presetEditor);
    };
    factories.propertyWidgetList = [](HalcyteAppEngine& engine) -> std::unique_ptr<PropertyWidgetList> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!core || !core->stateMachine)
            return nullptr;
        return std::make_unique<PropertyWidgetList>(*core->stateMachine);
    };
    factories.presetTool = [](HalcyteAppEngine& engine) -> std::unique_ptr<PresetTool> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!engine.presetEditor || !core || !core->stateMachine)
            return nullptr;
        return std::make_unique<HalcytePresetTool>(*engine.presetEditor, *core->stateMachine);
    };
    // Has the longest chain of prerequisites: the preset editor, the core, its state machine and
    // its canvasActiveArea, which itself needs the preset editor. Run before any of these is
    // present, it yields null rather than a half-connected tool.
    factories.videoFrameEyeDropper = [](HalcyteAppEngine& engine) -> std::unique_ptr<VideoFrameEyeDropper> {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!engine.presetEditor || !core || !core->stateMachine || !core->canvasActiveArea)
            return nullptr;
        return std::make_unique<HalcyteVideoFrameEyeDropper>(*core->stateMachine, *engine.presetEditor,
                                                             *core->canvasActiveArea);
    };
}

HalcyteAppEngine::~HalcyteAppEngine()
{
    // Empties all the part slots except sessionDatabase, and in dependency order, so of the resets
    // that follow only that one still has something to release. The status record also outlives
    // cleanup and is deleted separately.
    cleanup();
    deleteProcessorStatus();
    processorUiCore.reset();
    notificationsSettings.reset();
    sessionDatabase.reset();
    redundancyErrorMonitor.reset();
    presetEditor.reset();
    panelTopology.reset();
    networkLoadCalculator.reset();
    logModel.reset();
    fixtureTopology.reset();
}

void HalcyteAppEngine::setApplicationObject(QObject* applicationObject)
{
    m_applicationObject = applicationObject;
}

void HalcyteAppEngine::initialiseLogging()
{
    // Kept apart from initialise, which does not make the log model. Since cleanup releases it, a
    // further start needs this call again as well as initialise.
    EngineParts::make(logModel, factories.logModel, *this);
}

void HalcyteAppEngine::initialise()
{
    // The order matters here: fixtureTopology takes a reference to panelTopology, and the core
    // started at the end relies on the parts made above it.
    EngineParts::make(networkLoadCalculator, factories.networkLoadCalculator, *this);
    EngineParts::make(panelTopology, factories.panelTopology, *this);
    EngineParts::make(fixtureTopology, factories.fixtureTopology, *this);
    EngineParts::make(presetEditor, factories.presetEditor, *this);
    EngineParts::make(notificationsSettings, factories.notificationsSettings, *this);
    EngineParts::make(redundancyErrorMonitor, factories.redundancyErrorMonitor, *this);
    // The canvas's geometry draws only the fixtures on visible layers.
    GeometryCache::setVisibleFixturesProvider(
        [] { return LayerCache::exists() ? LayerCache::get()->visibleFixtures : bitvector(); });
    // The scaler panel offers the application-wide viewport and active-area actions.
    ScalerPropertyModel::setGlobalActionsProvider([] {
        // The global pointers are read each time the provider runs, not when it is registered, so
        // actions created later are picked up and ones already gone come back as null.
        return ScalerGlobalActions{HalcyteActions::resetViewport, HalcyteActions::snapActiveAreaToSelection,
                                   HalcyteActions::resetActiveAreaToCanvas, HalcyteActions::resetActiveAreaToInput};
    });
    // The core is put in its slot before its initialise runs, because the builders reach the state
    // machine through engine.processorUiCore and would return null while that slot is empty.
    EngineParts::install(processorUiCore, std::make_unique<ProcessorUiCore>());
    processorUiCore->initialise(*this);
    // Set last, so retranslate does nothing until the core is completely up.
    initialised = true;
}

void HalcyteAppEngine::initialiseRemoteSessionDatabase(QUuid const& sessionId,
                                                       std::function<void(QFuture<int>)> const& callback)
{
    // The atomic is read once, so the null test and the post below use the same receiver even if
    // another thread changes the member in between.
    QObject* const receiver = m_applicationObject;
    if (!receiver) {
        Logging::_gLog(Logging::UserError, QStringLiteral("Cannot open the session database of %1: no application object")
                                       .arg(sessionId.toString()));
        return;
    }
    // The lambda holds copies of the id and the callback, since it runs later, when the caller's
    // references may be gone. The event queue takes ownership of the event.
    QCoreApplication::postEvent(
        receiver, new RunOnMainEvent([this, sessionId, callback] { openSessionDatabase(sessionId, callback); }, nullptr),
        Qt::NormalEventPriority);
}

void HalcyteAppEngine::openSessionDatabase(QUuid const& sessionId, std::function<void(QFuture<int>)> const& callback)
{
    // The test is made here on the GUI thread, not when the request is posted. If two requests are
    // queued together, the first opens the database and the second ends here with its callback
    // dropped.
    if (sessionDatabase)
        return;
    if (!factories.sessionDatabase) {
        Logging::_gLog(Logging::UserError, QStringLiteral("Cannot open the session database of %1: no session database")
                                       .arg(sessionId.toString()));
        return;
    }
    EngineParts::install(sessionDatabase, factories.sessionDatabase(std::optional<QUuid>(sessionId)));
    if (!sessionDatabase)
        return;
    // The time-out is set before syncing is enabled and the pull begins, so that it already
    // applies to them.
    sessionDatabase->setSyncTimeout(sessionSyncTimeout);
    sessionDatabase->enableRemoteSync();
    // Without a callback the database stays open with syncing enabled, but no pull is started from
    // here, as nobody would receive its future.
    if (!callback)
        return;
    callback(sessionDatabase->pullRemoteData());
}

void HalcyteAppEngine::cleanupRemoteSessionDatabase()
{
    if (!sessionDatabase)
        return;
    sessionDatabase->disableRemoteSync();
    sessionDatabase.reset();
}

void HalcyteAppEngine::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration.get());
    // Leaving here changes nothing: the parts and the platform member keep the previous
    // configuration.
    if (!definition) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The engine was given no platform configuration"));
        return;
    }
    if (networkLoadCalculator)
        networkLoadCalculator->setPlatformDefinition(definition);
    if (panelTopology)
        panelTopology->setPlatformDefinition(definition);
    if (presetEditor)
        presetEditor->setPlatformDefinition(definition);
    if (redundancyErrorMonitor)
        redundancyErrorMonitor->setPlatformDefinition(definition);
    // Updated before the core is told, so that whatever the core does with the configuration finds
    // the parts above and this member already on the new platform.
    platform = definition->getPlatform();
    if (processorUiCore)
        processorUiCore->setPlatformConfiguration(configuration);
}

void HalcyteAppEngine::onProjectOpened()
{
    if (processorUiCore)
        processorUiCore->onProjectOpened(*this);
}

void HalcyteAppEngine::onProjectClosed()
{
    // The fixture topology is told before the panel topology it refers to, and the core comes
    // last.
    if (fixtureTopology)
        fixtureTopology->onProjectClosed();
    if (presetEditor)
        presetEditor->onProjectClosed();
    if (panelTopology)
        panelTopology->onProjectClosed();
    if (networkLoadCalculator)
        networkLoadCalculator->onProjectClosed();
    if (redundancyErrorMonitor)
        redundancyErrorMonitor->onProjectClosed();
    if (processorUiCore)
        processorUiCore->onProjectClosed();
}

void HalcyteAppEngine::retranslate()
{
    if (initialised && processorUiCore)
        processorUiCore->retranslate();
}

void HalcyteAppEngine::initialiseProcessorStatus(Platform newPlatform)
{
    if (!factories.processorStatus) {
        Logging::_gLog(Logging::UserError, QStringLiteral("Cannot make a processor status record: no processor status"));
        return;
    }
    std::unique_ptr<ProcessorStatus> made = factories.processorStatus();
    if (!made)
        return;
    // The old record goes only once a new one has been made, so a missing or failing factory
    // leaves the current record in place. Pointers obtained earlier from getProcessorStatus are
    // invalid after this if the engine owned the record.
    deleteProcessorStatus();
    m_processorStatus = made.release();
    m_ownsProcessorStatus = true;
    // Several codes share a layout: 1 and 2 both take the Pelgrave one, 3 and 6 the Welk one. Code
    // 5 has no case and leaves the record as made.
    switch (static_cast<unsigned int>(newPlatform)) {
    case 0:
        m_processorStatus->initialiseAsW6();
        break;
    case 1:
    case 2:
        m_processorStatus->initialiseAsPelgrave();
        break;
    case 3:
    case 6:
        m_processorStatus->initialiseAsWelk();
        break;
    case 4:
        m_processorStatus->initialiseAsPc();
        break;
    default:
        // No known layout: the record stays as made.
        break;
    }
}

ProcessorStatus* HalcyteAppEngine::getProcessorStatus()
{
    return m_processorStatus;
}

ProcessorStatus const* HalcyteAppEngine::getProcessorStatus() const
{
    return m_processorStatus;
}

void HalcyteAppEngine::cleanup()
{
    // Cleared first, so a retranslate arriving during the teardown is ignored.
    initialised = false;
    // The core goes before the parts below because its own parts, such as canvasActiveArea, were
    // built on references to them.
    processorUiCore.reset();
    // The canvas parts that read the geometry cache went with the core.
    GeometryCache::cleanup();
    notificationsSettings.reset();
    presetEditor.reset();
    // Released before panelTopology, to which it was given a reference.
    fixtureTopology.reset();
    panelTopology.reset();
    networkLoadCalculator.reset();
    logModel.reset();
    redundancyErrorMonitor.reset();
    // Only the pointer is dropped; the library belongs to whoever set it.
    fixtureLibrary = nullptr;
}

void HalcyteAppEngine::deleteProcessorStatus()
{
    if (m_ownsProcessorStatus)
        delete m_processorStatus;
    // Cleared even when the record is not owned, so a second call finds nothing to delete.
    m_processorStatus = nullptr;
    m_ownsProcessorStatus = false;
}
