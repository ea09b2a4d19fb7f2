/*
 * Sets up and takes down the application object and ties its services to the chosen platform. The
 * constructor installs the object behind global hooks for commands, panels, the adjustment mode
 * and failover, and the destructor empties them again. destroy() runs cleanup() before deleting,
 * so the window, the configuration and the engine's contents go first. At run time
 * setPlatformConfiguration() makes the configuration for a platform code and hands it to the
 * engine, the shared actions, the clipboard and the main window. Commands arrive at
 * executeCommand(), which prepares them and gives them to the undo stack.
 */
#include "management_app.h"

#include "management_app_ivra_link.h"
#include "project_change_dispatch.h"
#include "ivra_mode_operations.h"
#include "selection_operations.h"

#include <main/project/project_session.h>

#include <main/project/halcyte_project.h>
#include "start_up_info.h"

#include <appengine/failover_request.h>
#include <appengine/processor_identity.h>
#include <appengine/files/file_management.h>
#include <appengine/files/shared_info.h>
#include <appengine/run_mode.h>
#include <gorvik_core/crash_info_block.h>
#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <appengine/processor_ui_core.h>
#include <appengine/run_on_main_event.h>
#include <appengine/undo_stack.h>
#include <commands/archive_command.h>
#include <commands/platform_definition_access.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <models/project/layer_property_model.h>
#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/platform_configuration.h>
#include <models/frames/frame_store_model.h>
#include <widgets/settings/crash_management_widget.h>
#include <widgets/colour_properties/cube_lut_file_reader.h>
#include <widgets/layers/layers_widget.h>
#include <widgets/fixture_placement/fixture_placement_parts.h>
#include <widgets/network_topology/network_topology_parts.h>
#include <widgets/root_node/root_node_parts.h>
#include <os/logging.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/halcyte_progress_handler.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <archive/database_registry.h>
#include <comm/comm.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <processor_comms/processor_properties.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/main_window/main_window.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/halcyte_actions.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/frame_rate.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QVariant>
#include <QMessageBox>
#include <QThread>
#include <QUndoCommand>

#include <exception>

namespace {

// Set through setInstance(), not by the constructor, and cleared by the destructor; null means
// there is no application object to work with.
ManagementApp* g_managementAppInstance = nullptr;

// Bits 11, 14 and 20 of the hardware status word still let a project open.
constexpr uint32_t managementAppBlockingInitBits = 0xFFEFB7FFu;

ManagementApp::PlatformConfigurationFactory& managementAppConfigurationFactory()
{
    // Built on first use, so a factory can be installed before the application object exists.
    // While it is empty, the family's own configurations are made.
    static ManagementApp::PlatformConfigurationFactory factory;
    return factory;
}

// The frame store's actions belong to the configuration's frame store model
// and go with it.
void publishFrameStoreActions(PlatformConfiguration const* configuration)
{
    FrameStoreModel const* const model = configuration ? configuration->frameModels().frameStoreModel() : nullptr;
    // Without a model all three become null, so no action of a released configuration stays
    // reachable through these globals.
    HalcyteActions::exportFrames = model ? model->exportFramesAction() : nullptr;
    HalcyteActions::browseForFrame = model ? model->browseForFramesAction() : nullptr;
    HalcyteActions::captureFrame = model ? model->captureFrameAction() : nullptr;
}

// The configuration of a platform code: codes 0 to 3 and 6 have one, 4, 5,
// 7 (no platform) and above none.
std::shared_ptr<PlatformConfiguration> managementAppCreatePlatformConfiguration(ManagementApp& app, Platform platform,
                                                                               bool offline)
{
    if (!ManagementApp::hasPlatformConfiguration(platform))
        return nullptr;
    ManagementApp::PlatformConfigurationFactory const& factory = managementAppConfigurationFactory();
    if (!factory)
        return createFamilyPlatformConfiguration(platform, offline, app.hardwareInitAllowsProjectOpen(), app.engine(),
                                                 &app);
    return factory(platform, offline, app.hardwareInitAllowsProjectOpen(), app.engine(), &app);
}

// Prepares the command; a refusal with an error text is shown in a critical
// box titled with the command's text.
bool managementAppRunPrepared(ManagementApp& app, ArchiveCommand& command)
{
    if (command.prepare())
        return true;
    // A refusal without an error text stays silent; the caller learns of it from the false result
    // alone.
    if (command.errorMessage())
        app.showCriticalBox(command.text(), *command.errorMessage());
    return false;
}

} // namespace

QString const ManagementApp::halcyteApplicationName = QStringLiteral("QuorvelRemote");
QString const ManagementApp::halcyteApplicationUserName = QStringLiteral("Quorvel Remote");
QString const ManagementApp::organisationName = QStringLiteral("Quorvel");
QString const ManagementApp::organisationDomain = QStringLiteral("quorvel.invalid");

// The crash reports page clears the same notification when it shows.
QUuid const ManagementApp::uncleanShutdownNotificationId = CrashManagementWidget::uncleanShutdownNotificationId();
// These ids are fixed, not generated at each start, and notificationText() chooses its text by
// comparing against them.
QUuid const ManagementApp::legacySoftwareNotificationId{QStringLiteral("{2243AB2A-8490-43D6-A360-D845AEB02A82}")};
QUuid const ManagementApp::backupCreatedNotificationId{QStringLiteral("{626F39E4-E340-46E8-96E0-CA74BC3A0890}")};

ManagementApp::ManagementApp(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_session(std::make_unique<ProjectSession>(*this))
    , m_changeDispatch(std::make_unique<ProjectChangeDispatch>(*this))
    , m_selection(std::make_unique<SelectionOperations>(*this))
    , m_ivraMode(std::make_unique<IvraModeOperations>(*this))
{
    // Before any icon or widget exists.
    qputenv("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", "1");
    m_hardwareInitState = 0;
    setOrganizationName(organisationName);
    setOrganizationDomain(organisationDomain);
    setApplicationName(halcyteApplicationName);

    // Queued signals and variants carry and compare these.
    qRegisterMetaType<unsigned int>("Archive::DatabaseId");
    qRegisterMetaType<CanvasCapacity>("CanvasCapacity");
    // The data model registers its comparators when it loads; a second
    // registration only warns on every start.
    if (!QMetaType::hasRegisteredComparators<CanvasCapacity>())
        QMetaType::registerComparators<CanvasCapacity>();
    qRegisterMetaType<FrameRate>("FrameRate");

    setStyle(HalcyteStyle::get());
    NotificationController::setDefaultIcon(
        Notification::Tip,
        Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/information_16x16.png"),
                                  QStringLiteral(":/icons/information_32x32.png")}));
    NotificationController::setDefaultIcon(
        Notification::Error, Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/error_16x16.png"),
                                                       QStringLiteral(":/icons/error_32x32.png")}));
    NotificationController::setDefaultIcon(
        Notification::Warning, Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/warning_16x16.png"),
                                                         QStringLiteral(":/icons/warning_32x32.png")}));
    setPalette(HalcyteStyle::makePalette());
    createActions();

    m_engine.setApplicationObject(this);
    // The runner gets the owning pointer by reference: executeCommand() releases it when the
    // command goes to the undo stack and leaves it with the caller otherwise.
    ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) { return executeCommand(command); });
    ApplicationCoreState::install(this);
    PanelOperations::install(this);
    // A child of this object: it goes with it.
    IvraApplicationLink::install(new ManagementAppIvraLink(*this));
    FailoverRequest::install([this] { return requestFailover(); });
    LayersWidget::installPanelMaker();
    CubeFileParser::installMaker([] { return std::make_unique<CubeLutFileReader>(); });
}

ManagementApp::~ManagementApp()
{
    // An auto-save still running reads the current project and the lock.
    m_session->waitForAutoSaves();
    // The services start-up made, in the reverse of their dependencies.
    ActionManager::cleanup();
    Clipboard::cleanup();
    HalcytePreferences::cleanup();
    ProcessorProperties::cleanup();
    HalcyteSelectionManager::cleanup();
    LayerCache::cleanup();
    m_recentFiles.reset();
    if (m_databaseDeclared)
        Archive::cleanupDatabase(m_projectDatabaseId);
    // From here the global hooks are emptied. Several of them hold this object or a lambda that
    // captured it, and a call after the destructor would reach a dead object.
    MainWindowApplication::install(nullptr);
    // Null puts Qt's default message handler back.
    qInstallMessageHandler(nullptr);
    HalcyteOperations::setPlatformDefinition(nullptr);
    ApplicationCoreState::install(nullptr);
    PanelOperations::install(nullptr);
    IvraApplicationLink::install(nullptr);
    FailoverRequest::install({});
    LayersWidget::uninstallPanelMaker();
    uninstallFixturePlacementParts();
    uninstallNetworkTopologyParts();
    uninstallRootNodeConfigurationDialog();
    CubeFileParser::installMaker({});
    ArchiveCommand::setRunner({});
    m_engine.setApplicationObject(nullptr);
    // Widgets whose deletion was deferred inside a local event loop (a
    // panel whose model ended there) would never go: the application drops
    // posted events without delivering them.
    sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Another object may have been set as the instance in the meantime; that one is left in place.
    if (g_managementAppInstance == this)
        g_managementAppInstance = nullptr;
}

ManagementApp* ManagementApp::instance()
{
    return g_managementAppInstance;
}

void ManagementApp::setInstance(ManagementApp* app)
{
    g_managementAppInstance = app;
}

void ManagementApp::destroy()
{
    ManagementApp* const app = g_managementAppInstance;
    if (!app)
        return;
    // The instance pointer is still set during cleanup() and most of the destructor, so code that
    // runs there can call instance(). A second destroy() finds null and returns.
    app->cleanup();
    delete app;
    g_managementAppInstance = nullptr;
}

void ManagementApp::cleanup()
{
    // The window was handed the configuration by setPlatformConfiguration(), so it goes before the
    // configuration does, and the communications stop last.
    MainWindow::destroy();
    // The configuration's models hold the engine's preset editor and support
    // tracker, which the engine's cleanup deletes.
    m_platformConfiguration.reset();
    m_engine.cleanup();
    Comm::stop();
    Comm::cleanup();
}

QString ManagementApp::makeProcessorIdentityString(QString const& name, QString const& serial)
{
    return processorIdentityText(name, serial);
}


bool ManagementApp::hardwareInitAllowsProjectOpen() const
{
    // A status word of 0x4800 has only bits 11 and 14 set and gives 0 under the mask, so projects
    // may open; 0x4801 leaves bit 0 over and blocks them.
    return (m_hardwareInitState & managementAppBlockingInitBits) == 0;
}

bool ManagementApp::executeCommand(smart_ptr<ArchiveCommand>& command)
{
    if (!command)
        return false;
    // The stack belongs to the UI core, so before that core exists, or after it has gone, commands
    // are refused with a log entry.
    UndoStack* const stack = m_engine.processorUiCore ? m_engine.processorUiCore->undoStack.get() : nullptr;
    if (!stack) {
        Logging::_gLog(Logging::UserError, QStringLiteral("\"%1\" was not run: no undo stack").arg(command->text()));
        return false;
    }
    // Preparation comes before the push, so a refused command never enters the undo history and
    // still belongs to the caller.
    if (!managementAppRunPrepared(*this, *command))
        return false;
    stack->push(command.release());
    return true;
}

bool ManagementApp::executeCommand(std::unique_ptr<ArchiveCommand> command)
{
    // The temporary owner keeps a refused command for the length of the call; on success it has
    // already given the pointer to the stack.
    smart_ptr<ArchiveCommand> owner(command.release());
    return executeCommand(owner);
}

void ManagementApp::showCriticalBox(QString const& title, QString const& text)
{
    QMessageBox::critical(activeWindow(), title, text, QMessageBox::Ok);
}

void ManagementApp::handleStringMessage(QString const& text)
{
    handleNotifyMessage(QString(), text);
}

void ManagementApp::handleCaptionedMessage(QString const& caption, QString const& text)
{
    handleNotifyMessage(caption, text);
}

void ManagementApp::handleNotifyMessage(QString const& caption, QString const& text)
{
    // The operations that fail report under the caption "Error"; their boxes
    // say so with the error icon, every other message is information.
    bool const error = caption == QCoreApplication::translate("ManagementApp", "Error")
                       || caption == QCoreApplication::translate("RemoteManagementApp", "Error");
    if (error)
        QMessageBox::critical(activeWindow(), caption, text, QMessageBox::Ok);
    else
        QMessageBox::information(activeWindow(), caption, text, QMessageBox::Ok);
}

void ManagementApp::handleErrorMessage(QString const& caption, QString const& text)
{
    showCriticalBox(caption, text);
}

std::function<QString()> ManagementApp::notificationText(QUuid const& id, QString const& argument)
{
    if (id == legacySoftwareNotificationId) {
        // The result is a function, so the text follows the language in use when it is called. The
        // backup text captures its argument by value and does not depend on the caller's string.
        return [] {
            return QCoreApplication::translate(
                "ManagementApp",
                "This project file was created in an earlier version of software so is not compatible with "
                "Nightveil or Vid Ovo Verod.\nTo use these features, please create a new project file using the "
                "latest software version.");
        };
    }
    if (id == backupCreatedNotificationId) {
        return [argument] {
            return QCoreApplication::translate(
                       "ManagementApp",
                       "The project file version has changed. A backup of the old project (%1) has been created.")
                .arg(argument);
        };
    }
    // An unknown id still gives a callable function, which returns an empty string.
    return [] { return QString(); };
}

RecentFilesModel* ManagementApp::getRecentFilesModel()
{
    return nullptr;
}

bool ManagementApp::isBusy() const
{
    // No progress handler means not busy.
    return m_progressHandler && m_progressHandler->inProgress();
}

void ManagementApp::importProject() {}

bool ManagementApp::hasPlatformConfiguration(Platform platform)
{
    // This list decides whether a factory is asked at all: for code 5 the result is false, and
    // setPlatformConfiguration() then ends with no configuration.
    switch (static_cast<unsigned int>(platform)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
        return true;
    default:
        return false;
    }
}

void ManagementApp::setPlatformConfigurationFactory(PlatformConfigurationFactory factory)
{
    managementAppConfigurationFactory() = std::move(factory);
}

void ManagementApp::setPlatformConfiguration(Platform platform, bool offline)
{
    // A repeated request for the same platform and mode keeps the present configuration and emits
    // no signal. With no configuration in place the test fails, so the work below is done even for
    // a repeated code.
    if (m_platformConfiguration && m_platformConfiguration->platform() == platform
        && m_platformConfiguration->isOffline() == offline)
        return;
    // The engine is passed to the new configuration's maker, so its processor status is set for
    // the platform beforehand.
    m_engine.initialiseProcessorStatus(platform);
    std::shared_ptr<PlatformConfiguration> made = managementAppCreatePlatformConfiguration(*this, platform, offline);
    // After the swap, made holds the previous configuration. It is let go only once the shared
    // frame store actions no longer point into it.
    m_platformConfiguration.swap(made);
    publishFrameStoreActions(m_platformConfiguration.get());
    made.reset();
    HalcyteOperations::setPlatformDefinition(getPlatformDefinition());
    Clipboard::setLayerPropertyModel(m_platformConfiguration ? m_platformConfiguration->layerPropertyModel() : nullptr);
    setPlatformConfigurationInternal();
    // The engine gets the configuration only when the hardware status lets a project open. The
    // window below is told in either case, even of a null configuration, together with the status.
    if (m_platformConfiguration && hardwareInitAllowsProjectOpen())
        m_engine.setPlatformConfiguration(m_platformConfiguration);
    if (MainWindow* const window = MainWindow::get())
        window->setPlatformConfiguration(m_hardwareInitState, m_platformConfiguration);
    // Emitted last, so that receivers find the actions, clipboard, engine and window already
    // changed over.
    emit platformConfigurationChanged();
}

std::shared_ptr<PlatformDefinition const> ManagementApp::getPlatformDefinition() const
{
    return m_platformConfiguration ? m_platformConfiguration->platformDefinition() : nullptr;
}

void ManagementApp::setPlatformConfigurationInternal() {}

void ManagementApp::setRunMode(unsigned int mode)
{
    // The mode is recorded twice: for the running program and, when the shared block exists, in
    // its crash information.
    RunMode::set(mode);
    if (SharedInfo* const info = SharedInfo::get())
        CrashInfoBlock(info->bytes).setRunMode(static_cast<CrashInfoBlock::RunMode>(mode));
}

int ManagementApp::applicationLaunchedEventType()
{
    // Registered once and kept, because each registration with Qt hands out a different number.
    static int const type = QEvent::registerEventType();
    return type;
}


bool ManagementApp::onApplicationAboutToLaunch()
{
    return true;
}


void ManagementApp::onApplicationLaunched() {}

void ManagementApp::handlePreferenceValueChange(uint id, QVariant const& value)
{
    // Ids 7 and 8 go to the shared block alone and are dropped when there is none; id 10 carries
    // the language code as text. Other ids have no effect here.
    if (id == 7 || id == 8) {
        if (SharedInfo* const info = SharedInfo::get())
            StartUpInfo::applyCrashPreference(info->bytes, id, value);
        return;
    }
    if (id == 10)
        changeAppLanguage(value.toString());
}

void ManagementApp::changeAppLanguage(QString const& language)
{
    (void)m_translator.load(QStringLiteral(":translations/quorvel_%1.qm").arg(language), QString(), QString(), QString());
    // A code of "de" selects quorvel_de.qm. The translator is installed before the signal goes
    // out, so receivers that fetch their texts again look them up in it.
    installTranslator(&m_translator);
    emit onLanguageChange();
}

