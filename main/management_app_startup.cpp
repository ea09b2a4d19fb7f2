#include "management_app.h"

#include "ivra_mode_operations.h"
#include "selection_operations.h"

#include "ivra_adjacency_progress_dialog.h"

#include <main/project/project_database_declaration.h>
#include "start_up_info.h"

#include <appengine/action_manager.h>
#include <appengine/files/file_management.h>
#include <appengine/files/shared_info.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/topology_corrections/topology_corrections_factory.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/live_controls/engine_live_control_template_access.h>
#include <appengine/live_controls/live_control_library.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/parts/log_model.h>
#include <appengine/parts/notifications_settings.h>
#include <appengine/panel_tools/halcyte_panel_osd_controller.h>
#include <appengine/panel_tools/panel_tool_factories.h>
#include <appengine/processor_ui_core.h>
#include <appengine/run_mode.h>
#include <appengine/state_machine.h>
#include <archive/database_registry.h>
#include <comm/comm.h>
#include <fixture_library/fixture_library.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <os/file_system.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/processor_props.h>
#include <processor_comms/processor_status.h>
#include <widgets/canvas/scene/association_tool_factory.h>
#include <widgets/canvas/scene/canvas_scene_factory.h>
#include <widgets/canvas/scene/edit_topology_tool_factory.h>
#include <widgets/canvas/scene/fixture_painter_factory.h>
#include <models/fixture_types/add_fixture_proxy_model_factory.h>
#include <widgets/canvas/view/canvas_view_factories.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/ivra/adjustment/ivra_adjustment_panel_part.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>
#include <widgets/ivra/ivra_mode_tool_bar_widget.h>
#include <widgets/properties/canvas_properties_part.h>
#include <widgets/properties/project_network_load_calculator.h>
#include <widgets/fixture_placement/fixture_placement_parts.h>
#include <widgets/property_editors/property_editors_parts.h>
#include <widgets/discovery/discovery_parts.h>
#include <widgets/export/export_parts.h>
#include <widgets/network_topology/network_topology_parts.h>
#include <widgets/presets/preset_parts.h>
#include <widgets/pipeline/pipeline_parts.h>
#include <widgets/root_node/root_node_parts.h>
#include <widgets/colour_properties/gravisk/gravisk_main_widget_parts.h>
#include <widgets/controls/device_panel_parts.h>
#include <widgets/solvenor/solvenor_parts.h>
#include <widgets/clipboard/clipboard.h>

#include <QAction>
#include <QDir>
#include <QStandardPaths>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Fills the crash-information block, when the process has one, and makes the
// crash-dump folder.
void managementAppInitialiseSharedInfo()
{
    SharedInfo* const info = SharedInfo::get();
    if (!info)
        return;
    QString const crashDumps = FileManagement::systemDataPath() + QStringLiteral("/crash_dumps");
    QDir().mkpath(crashDumps);
    StartUpInfo::fillCrashBlock(info->bytes, static_cast<unsigned char>(RunMode::current()),
                                ManagementApp::halcyteApplicationUserName, QCoreApplication::applicationFilePath(), crashDumps);
}

// Connects the action manager's actions and signals to their operations.
void managementAppConnectActionManager(ManagementApp& app)
{
    ActionManager* const manager = ActionManager::get();
    SelectionOperations* const selection = &app.selectionOperations();
    IvraModeOperations* const ivra = &app.ivraMode();
    std::pair<ActionManager::ActionId, std::function<void()>> const connections[] = {
        {ActionManager::CommitIvraMode, [ivra] { ivra->commitIvraMode(); }},
        {ActionManager::DiscardIvraMode, [ivra] { ivra->discardIvraMode(); }},
        {ActionManager::GroupSelection, [selection] { selection->groupSelection(); }},
        {ActionManager::UngroupSelection, [selection] { selection->ungroupSelection(); }},
        {ActionManager::RemoveSelectionFromGroup, [selection] { selection->removeSelectionFromGroup(); }},
        {ActionManager::SendSelectionToBack, [selection] { selection->sendSelectionToBack(); }},
        {ActionManager::DisassociateSelection, [selection] { selection->disassociateSelection(); }},
        {ActionManager::CopyIvraSettings, [ivra] { ivra->copyIvra(); }},
        {ActionManager::PasteIvraSettings, [ivra] { ivra->pasteIvra(); }},
        {ActionManager::ExportIvraSettings, [ivra] { ivra->exportIvra(); }},
        {ActionManager::ImportIvraSettings, [ivra] { ivra->importIvra(); }},
    };
    for (auto const& [id, slot] : connections) {
        if (QAction* const action = manager->getAction(id))
            QObject::connect(action, &QAction::triggered, &app, slot);
    }
    QObject::connect(manager, &ActionManager::setLayerOfSelectedFixturesTriggered, &app,
            [selection](int layerId) { selection->setLayerOfSelectedFixtures(layerId); });
    QObject::connect(manager, &ActionManager::addToGroupTriggered, &app,
            [selection](QAction* action) { selection->addSelectionToGroup(action); });
}

// The selection manager over the property panels and the discovered panels,
// its changes reaching the application.
void managementAppInitialiseSelection(ManagementApp& app)
{
    HalcyteAppEngine& engine = app.engine();
    // The selection follows the property panels and the discovered panels;
    // without them (their parts not made) there is nothing to select in.
    if (!engine.panelTopology || !engine.processorUiCore || !engine.processorUiCore->propertyWidgetList)
        return;
    HalcyteSelectionManager::initialise(*engine.processorUiCore->propertyWidgetList, *engine.panelTopology);
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    QObject::connect(selection, &SelectionManager::selectionChanged, &app, &ManagementApp::handleSelectionChange);
    QObject::connect(LayerCache::get(), &LayerCache::visibleFixturesChanged, selection,
            [selection](bitvector const&, bitvector const& hidden) {
                if (hidden.any())
                    selection->selectFixtures(hidden, SelectionManager::Deselect);
            });
}

} // namespace

bool ManagementApp::initialise(ProgressHandler& progress)
{
    progress.start(5);

    // The engine's log and the log views' filter over it, unless the owner
    // installed others before start-up.
    if (!m_engine.factories.logModel)
        m_engine.factories.logModel = [](HalcyteAppEngine&) { return std::make_unique<LogModel>(); };
    if (!m_engine.factories.logFilterModel) {
        m_engine.factories.logFilterModel = [](HalcyteAppEngine& engine) -> std::unique_ptr<LogFilterModel> {
            if (!engine.logModel)
                return nullptr;
            return std::make_unique<LogFilterModel>(engine.logModel.get());
        };
    }
    // The record of the processor's status that every family's status
    // model shows; made anew for each platform.
    if (!m_engine.factories.processorStatus)
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
    m_engine.initialiseLogging();
    qInstallMessageHandler(StartUpInfo::qtMessageHandler);
    managementAppInitialiseSharedInfo();

    bool const preflight = initialisePreflightInternal(progress);
    ProcessorProperties::create();
    // A new log level reaches the log view's filter.
    connect(ProcessorProperties::get(), &ProcessorProperties::changed, this,
            [this](ProcessorProps::DataV2 const& previous, ProcessorProps::DataV2 const& current) {
                if (previous.logLevel == current.logLevel)
                    return;
                if (m_engine.processorUiCore && m_engine.processorUiCore->logFilterModel)
                    m_engine.processorUiCore->logFilterModel->setLogLevel(current.logLevel);
            });
    progress.progress(1);

    HalcytePreferences* const preferences = HalcytePreferences::get();
    connect(preferences, &Preferences::valueChanged, this, &ManagementApp::handlePreferenceValueChange);
    if (SharedInfo* const info = SharedInfo::get()) {
        StartUpInfo::applyCrashPreference(info->bytes, HalcytePreferences::CrashRestartTimeout,
                                          preferences->value(HalcytePreferences::CrashRestartTimeout));
        StartUpInfo::applyCrashPreference(info->bytes, HalcytePreferences::ShowCrashDialog,
                                          preferences->value(HalcytePreferences::ShowCrashDialog));
    }
    changeAppLanguage(preferences->value(HalcytePreferences::Language).toString());

    Comm::initialise();
    installFixturePainterFactory(m_engine.factories);
    installAssociationToolFactory(m_engine.factories);
    installPanelToolFactories(m_engine.factories, *this);
    installEditTopologyToolFactory(m_engine.factories);
    installTopologyCorrectionsFactory(m_engine.factories,
                                      [this](bitvector const& rootIds) { configureRootNodes(rootIds); });
    installAddFixtureProxyModelFactory(m_engine.factories);
    if (!m_engine.factories.networkLoadCalculator)
        ProjectNetworkLoadCalculator::installFactory(m_engine.factories);
    installCanvasSceneFactory(m_engine.factories);
    installCanvasNavigatorSceneFactory(m_engine.factories);
    installCanvasViewParts(MainWidgetParts::get());
    installCanvasPropertiesPart(MainWidgetParts::get());
    installFixturePlacementParts(MainWidgetParts::get(), m_engine);
    installPropertyEditorsParts(MainWidgetParts::get());
    installDiscoveryParts(MainWidgetParts::get());
    installExportParts(MainWidgetParts::get());
    installNetworkTopologyParts(MainWidgetParts::get());
    installPresetParts(MainWidgetParts::get());
    installPipelineParts(MainWidgetParts::get());
    installRootNodeConfigurationDialog();
    installGraviskParts(MainWidgetParts::get());
    // On-screen colour adjustment: the item cache this object feeds, the
    // dialog that waits for the adjacencies and the tool bar.
    HalcyteIvraModeCache::instance();
    IvraAdjacencyProgressDialog::install();
    MainWidgetParts::get().ivraModeToolBarWidget = [](QWidget* parent) -> QWidget* {
        return new IvraModeToolBarWidget(parent);
    };
    installIvraAdjustmentPanelPart(MainWidgetParts::get());
    // The device panel's remote control drives the engine's on-screen
    // display controller; its profile editor acts through this object.
    DevicePanelParts& deviceParts = DevicePanelParts::get();
    deviceParts.osdController = [this]() -> HalcytePanelOsdController* {
        ProcessorUiCore* const core = m_engine.processorUiCore.get();
        return core ? dynamic_cast<HalcytePanelOsdController*>(core->panelOsdController.get()) : nullptr;
    };
    deviceParts.operationDelegate = [this]() -> Solvenor::OperationDelegate* { return &solvenorOperationDelegate(); };
    installCurrentProfileDisplay(deviceParts);
    installSolvenorProfileModelFactories(m_engine.factories);
    m_engine.initialise();
    // Adding fixtures from the library asks first whether it holds any.
    if (m_engine.processorUiCore && m_engine.processorUiCore->stateMachine)
        m_engine.processorUiCore->stateMachine->setFixturesAvailableCheck(&SelectionOperations::fixturesAvailableElseImport);
    if (m_engine.processorUiCore && m_engine.processorUiCore->logFilterModel)
        m_engine.processorUiCore->logFilterModel->setLogLevel(ProcessorProperties::get()->data().logLevel);

    LayerCache::create();
    managementAppConnectActionManager(*this);
    managementAppInitialiseSelection(*this);

    createRecentFiles();

    Clipboard::initialise();

    QString const builtInLiveControls = FileManagement::resourcesPath(false) + QStringLiteral("/live_controls");
    QString const documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString const userLiveControls
        = documents + QStringLiteral("/%1/%2/Live Controls").arg(organizationName(), applicationName());
    // An earlier layout kept the user's controls here; they are not read any more.
    if (!documents.isEmpty()) {
        QString const legacy = documents + QStringLiteral("/%1/%2/RemoteControls").arg(organizationName(), applicationName());
        if (QDir(legacy).exists())
            FileSystem::recursiveDelete(legacy, false);
    }

    progress.progress(2);
    progress.setText(QCoreApplication::translate("ManagementApp", "Initialising fixture library"));
    initialiseFixtureLibrary();
    if (m_engine.processorUiCore && m_engine.processorUiCore->addFixtureProxyModel
        && FixtureLibrary::pInstance)
        m_engine.processorUiCore->addFixtureProxyModel->setLibraryModel(FixtureLibrary::pInstance->model());

    progress.progress(3);
    progress.setText(QCoreApplication::translate("ManagementApp", "Loading Live Controls"));
    LiveControlLibrary::initialise(builtInLiveControls, userLiveControls);
    EngineLiveControlTemplateAccess::installProcessWide();

    std::vector<Archive::ArrayInitialiser> const arrays = ProjectDatabaseDeclaration::arrays();
    m_projectDatabaseId
        = Archive::initialiseDatabase(ProjectDatabaseDeclaration::declaration(), arrays.data(), 0xFFFFFFFFu);
    m_databaseDeclared = true;
    progress.progress(4);

    bool const postflight = initialisePostflight(progress);

    if (ProcessorComms* const comms = ProcessorComms::instance())
        Comm::start(&comms->conduit());

    connect(this, &ManagementApp::onLanguageChange, this, &ManagementApp::retranslate, Qt::UniqueConnection);
    progress.finish();
    return preflight && postflight;
}

void ManagementApp::createRecentFiles()
{
    m_recentFiles = std::make_unique<PersistentRecentFiles>(QStringLiteral("File/RecentFile"), 5u);
    m_recentFiles->setCaseSensitivity(Qt::CaseInsensitive);
    m_recentFiles->initialise();
}

void ManagementApp::retranslate()
{
    retranslateActions();
    m_engine.retranslate();
    if (m_platformConfiguration)
        m_platformConfiguration->retranslate();
    ActionManager::get()->retranslateActions();
    Clipboard::retranslate();
    HalcytePreferences::get()->retranslate();
}

