/*
 * Runs the program either as an offline editor of local projects or as the remote client of a
 * processor, and sets up the pages, fixture library and communications the mode needs. The
 * constructor parses the command line and posts the launch events; onApplicationAboutToLaunch
 * settles the mode, and the later steps up to cleanup() and shutdownPrivate() branch on m_mode.
 * Connection, file transfer and e-mail work lies with part objects that hold a reference to this
 * one. The project hooks ask isConnected() instead of the mode, because a project shown while
 * connected is a local copy of the processor's.
 */
#include "remote_management_app.h"
#include "app_texts.h"
#include "processor_going_down_requests.h"
#include "processor_message_boxes.h"
#include "remote_connection_sequence.h"
#include "remote_email_test.h"
#include "remote_incoming_files.h"
#include "remote_management_app_parts_host.h"
#include "remote_packet_dispatch.h"
#include "remote_take_control.h"
#include "remote_project_operations.h"

#include "project_ops_waiting_widget_guard.h"
#include <main/project/project_session.h>
#include <main/project/remote_database_init_properties.h>
#include "remote_solvenor_delegate.h"

#include <appengine/notifications/email_settings_model.h>
#include <appengine/files/file_management.h>
#include <appengine/fixture_library/client_fixture_library.h>
#include <appengine/parts/notifications_settings.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/live_controls/live_control_library.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/operations/fixture_template_operations.h>
#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <appengine/topology/panel_topology.h>
#include <widgets/controls/project_file_delegate.h>
#include <widgets/main_window/main_window.h>
#include <fixture_library/disk_fixture_library.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <os/logging_message_handler.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/create_platform_definition.h>
#include <processor_comms/camera/arri_camera_manager.h>
#include <processor_comms/models/project_library.h>
#include <widgets/connection/mode_select_dialog.h>

#include <appengine/parts/client_fixture_library_link.h>
#include <os/network.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <widgets/connection/exit_dialog.h>
#include <widgets/connection/shutdown_dialog.h>
#include <widgets/blank_slate/blank_slate_parts.h>
#include <widgets/main_window/main_window_pages.h>
#include <widgets/processor_connect/processor_connect_widget.h>
#include <widgets/remote/file_transfer_widget.h>
#include <widgets/remote/initialisation_error_widget.h>
#include <widgets/remote/remote_waiting_widget.h>
#include <widgets/settings/notifications_settings_widget.h>
#include <widgets/settings/settings_widget.h>
#include <widgets/settings/settings_widget_stack.h>

#include <QAction>
#include <QPixmap>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QMetaType>
#include <QStyle>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QTextCodec>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// The log level of the fixture library's load messages.
constexpr unsigned int remoteManagementAppLibraryLogLevel = 132;

} // namespace

// A random id made once per process: uses within one run name the same notification, but it must
// not be stored and compared across runs.
QUuid const RemoteManagementApp::disconnectNotificationId = QUuid::createUuid();

// Parses without printing or exiting, so it can run before an application object exists and leaves
// the outcome to the caller. It adds its options to the parser it is given, so each call needs a
// fresh one. With both --offline and --remote neither flag decides, and the mode keeps its initial
// value unless a project argument makes it offline.
RemoteManagementApp::CommandLine RemoteManagementApp::parseCommandLine(QCommandLineParser& parser,
                                                                       QStringList const& arguments)
{
    QCommandLineOption const help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("project"), remoteAppText("Project file to open"));
    QCommandLineOption const developer({QStringLiteral("d"), QStringLiteral("developer")},
                                       remoteAppText("Enable developer mode"));
    QCommandLineOption const offline(QStringLiteral("offline"), remoteAppText("Run Quorvel Offline Editor"));
    QCommandLineOption const remote(QStringLiteral("remote"), remoteAppText("Run Quorvel Remote"));
    QCommandLineOption const bspIndex(QStringLiteral("enable_bsp_index"), remoteAppText("Enable BSP index"));
    parser.addOptions({developer, offline, remote, bspIndex});

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // The help option brings "help-all" with it, the help with Qt's own options.
    result.helpRequested = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));

    bool const offlineSet = parser.isSet(offline);
    bool const remoteSet = parser.isSet(remote);
    if (remoteSet && !offlineSet) {
        // The remote client works on the processor's projects: a project
        // argument is not looked at.
        result.mode = RemoteMode;
        return result;
    }
    if (offlineSet && !remoteSet)
        result.mode = OfflineMode;
    QStringList const positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        // A project argument means the offline editor even when the file cannot be opened, so the
        // user gets the problem text without being asked for a mode first. Later positional
        // arguments are not looked at.
        result.mode = OfflineMode;
        QString const path = positional.first();
        // isFile() is false for a folder too, which therefore ends in one of the two problem
        // texts.
        if (QFileInfo(path).isFile()) {
            result.projectPath = path;
        } else if (path.contains(QChar::ReplacementCharacter)) {
            // Bytes that are not valid in the system's encoding were lost
            // when the argument was read: no file can be found by it.
            result.projectProblem = remoteAppText("%1 cannot be opened: its name is not valid text in the "
                                                            "system's encoding (%2).")
                                        .arg(path, QString::fromLatin1(QTextCodec::codecForLocale()->name()));
        } else {
            result.projectProblem
                = remoteAppText("%1 cannot be opened: there is no such file.").arg(path);
        }
    }
    return result;
}

// Makes the single application object on the first call; later calls return it and ignore their
// arguments. The command line is answered first, because constructing the GUI application already
// needs a display.
ManagementApp* RemoteManagementApp::create(int& argc, char** argv)
{
    if (!ManagementApp::instance()) {
        answerCommandLineWithoutDisplay(argc, argv);
        ManagementApp::setInstance(new RemoteManagementApp(argc, argv));
    }
    return ManagementApp::instance();
}

// Returns only for a command line that parses and asks for no help; for the others process()
// prints the message or the help and ends the process. So --remote comes back from the first
// check, while an unknown option goes on to the core application below.
void RemoteManagementApp::answerCommandLineWithoutDisplay(int& argc, char** argv)
{
    // Read from argv directly, as QCoreApplication::arguments() needs an application object and
    // none exists yet.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser probe;
    CommandLine const line = parseCommandLine(probe, arguments);
    if (line.error.isEmpty() && !line.helpRequested)
        return;
    // The parser's help names the program through the core application,
    // which, unlike the GUI one, needs no display.
    QCoreApplication const core(argc, argv);
    // A second parser, because the probe already holds the options and a parser refuses to add the
    // same option name twice.
    QCommandLineParser parser;
    parseCommandLine(parser, QCoreApplication::arguments());
    parser.process(QCoreApplication::arguments());
}

// The initialisers of several parts dereference m_partsHost, so the class has to declare it before
// them: members are initialised in the order of their declaration, not in the order of this list.
RemoteManagementApp::RemoteManagementApp(int& argc, char** argv)
    : ManagementApp(argc, argv)
    , m_partsHost(std::make_unique<PartsHost>(*this))
    , m_solvenorDelegate(std::make_unique<RemoteSolvenorDelegate>(engine()))
    , m_projectOperations(std::make_unique<RemoteProjectOperations>(*this, *m_partsHost))
    , m_sequence(std::make_unique<RemoteConnectionSequence>(*this, *m_partsHost))
    , m_takeControl(std::make_unique<RemoteTakeControl>(*this))
    , m_incomingFiles(std::make_unique<RemoteIncomingFiles>(*this, *m_partsHost))
    , m_emailTest(std::make_unique<RemoteEmailTest>(*this))
    , m_packetDispatch(std::make_unique<RemotePacketDispatch>(*this, *m_partsHost))
    , m_goingDownRequests(std::make_unique<ProcessorGoingDownRequests>(*this))
    , m_processorMessages(std::make_unique<ProcessorMessageBoxes>(*this))
{
    // Parsed into the member parser, which stays alive because the settings page made in
    // applyRunMode later asks it for the developer option.
    CommandLine const commandLine = parseCommandLine(m_commandLineParser, arguments());
    if (!commandLine.error.isEmpty() || commandLine.helpRequested) {
        // The parser shows its own message (or the help) and ends the process.
        m_commandLineParser.process(arguments());
    }
    m_mode = commandLine.mode;
    m_projectPath = commandLine.projectPath;
    m_projectProblem = commandLine.projectProblem;

    auto* const disconnect = new QAction(this);
    HalcyteActions::disconnect = disconnect;
    disconnect->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/disconnect_32x32.png")}));
    disconnect->setVisible(false);
    connect(disconnect, &QAction::triggered, this, [this] { disconnectFromProcessor(); });
    // Clears the shared pointer when the action dies, since retranslateActions tests it before
    // use; the comparison leaves an action installed later alone. The connection has no context
    // object on purpose of order: the action is a child of this object and is deleted after this
    // object's own connections have been cut, so with a context the handler would not run then.
    connect(disconnect, &QObject::destroyed, [disconnect] {
        if (HalcyteActions::disconnect == disconnect)
            HalcyteActions::disconnect = nullptr;
    });

    // Posted, not sent, so both events wait for the event loop and find the object fully
    // constructed. The higher priority puts the launch ahead of the file-open event. Qt owns and
    // deletes posted events.
    postEvent(this, new QEvent(QEvent::Type(applicationLaunchedEventType())), Qt::HighEventPriority);
    // Carries the command line's project (possibly empty); the application
    // accepts it without opening anything.
    postEvent(this, new QFileOpenEvent(m_projectPath), Qt::NormalEventPriority);

}

RemoteManagementApp::~RemoteManagementApp() = default;

void RemoteManagementApp::retranslateActions()
{
    if (QAction* const action = HalcyteActions::disconnect) {
        action->setText(remoteAppText("Disconnect..."));
        action->setToolTip(remoteAppText("Disconnect from processor"));
    }
    ManagementApp::retranslateActions();
}

void RemoteManagementApp::promptOnMainWindow(QString const& text)
{
    if (MainWindow* const window = MainWindow::get())
        window->prompt(text, QPixmap(QStringLiteral(":/images/waiting_for_processor.png")), QString(), 0);
}

bool RemoteManagementApp::receivingLogs() const
{
    return m_sequence->receivingLogs();
}

RemoteProcessorComms::Options RemoteManagementApp::remoteCommsOptions() const
{
    return RemoteProcessorComms::Options();
}

RecentFilesModel* RemoteManagementApp::getRecentFilesModel()
{
    return m_recentFilesModel;
}

Solvenor::OperationDelegate& RemoteManagementApp::solvenorOperationDelegate()
{
    return *m_solvenorDelegate;
}

// Settles the run mode. Both ways that return true pass through applyRunMode, which has to install
// the page factories before the main window is built from them; false means that no mode was
// chosen and the program has been told to exit.
bool RemoteManagementApp::onApplicationAboutToLaunch()
{
    // Comes first, so that the message and the mode dialog below appear in the user's language.
    changeAppLanguage(HalcytePreferences::get()->value(HalcytePreferences::Language).toString());
    // Shown once the launch has a window: the project named on the command
    // line is not silently dropped.
    if (!m_projectProblem.isEmpty())
        postMessage(remoteAppText("Open Project"), std::exchange(m_projectProblem, QString()));
    // A mode already decided by the command line skips the dialog.
    if (m_mode != UndecidedMode) {
        applyRunMode();
        return true;
    }

    setRunMode(UndecidedMode);
    // The dialog is the only window: closing it must not end the program
    // behind the choice's back.
    setQuitOnLastWindowClosed(false);
    int const result = execModeSelectDialog();
    if (result == ModeSelectDialog::Remote) {
        m_mode = RemoteMode;
    } else if (result == ModeSelectDialog::Offline) {
        m_mode = OfflineMode;
    } else {
        QCoreApplication::exit(0);
        return false;
    }
    setQuitOnLastWindowClosed(true);
    applyRunMode();
    return true;
}

int RemoteManagementApp::execModeSelectDialog()
{
    ModeSelectDialog dialog;
    return dialog.exec();
}

// Passes the mode on and installs the factories the windows build their pages from. Offline mode
// needs only the settings page and leaves early. The factories kept in MainWindowPages outlive
// this call, and cleanup() sets them back to null.
void RemoteManagementApp::applyRunMode()
{
    setRunMode(m_mode);
    // The settings dialog serves both modes; the page stack reads the mode.
    MainWindowPages::get().settings = [this](HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor,
                                             QWidget* parent) {
        auto* const settings = new SettingsWidget(engine, monitor, parent);
        // optionNames() lists options as they were typed: -d gives "d" and --developer gives
        // "developer", so both spellings are looked for.
        QStringList const options = m_commandLineParser.optionNames();
        settings->stack()->setDeveloperOption(options.contains(QStringLiteral("developer"))
                                              || options.contains(QStringLiteral("d")));
        // The page is the receiver, so the connection ends with it and a settings dialog that has
        // been closed and destroyed gets no result. The signal is emitted by the e-mail test part
        // when the processor answers.
        if (NotificationsSettingsWidget* const notifications = settings->stack()->notificationsPage())
            connect(this, &ManagementApp::testEmailResult, notifications,
                    &NotificationsSettingsWidget::handleTestEmailResult);
        return settings;
    };
    if (m_mode != RemoteMode)
        return;
    // Made once, and only in remote mode; the project hooks and the platform change therefore test
    // the pointer before use.
    if (!m_cameraManager) {
        m_cameraManager = new ArriCameraManager(this);
        // The change dispatch forwards the video properties' changes.
        m_cameraManager->setWatchesVideoProperties(false);
        m_cameraManager->setPlatformDefinition(getPlatformDefinition());
    }
    // The main window is built after this: it finds the remote pages.
    MainWindowPages& pages = MainWindowPages::get();
    pages.remoteWaiting = [this](QWidget* parent) {
        auto* const page = new RemoteWaitingWidget(parent);
        page->setCancelHandler([this] { cancel(); });
        return page;
    };
    pages.fileTransfer = [](FileTransferProgressHandler& handler, QWidget* parent) {
        return new FileTransferWidget(&handler, parent);
    };
    pages.initialisationError = [](QWidget* parent) { return new InitialisationErrorWidget(parent); };
    // The start page lists the processors while none is connected; this
    // object connects to them.
    BlankSlateParts::get().processorConnectPage = [this](QWidget* parent) -> QWidget* {
        return new ProcessorConnectWidget(*this, parent);
    };
    BlankSlateParts::get().projectFileDelegate = [](QObject* parent) -> QAbstractItemDelegate* {
        return new ProjectFileDelegate(parent);
    };
    // The start page names the connected processor as the title bar does.
    BlankSlateParts::get().connectedProcessorSerial = [] {
        // The cast gives null when there are no communications as well as when they are of another
        // kind; both give an empty serial.
        auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
        return comms ? comms->connectedSerial() : QString();
    };
}

// Chooses the library by mode and hands the same object to the engine, to FixtureLibrary and to
// the topology if there is one. m_clientFixtureLibrary is a second, typed pointer to the engine's
// library and stays null offline, which is how other methods know whether there is a processor's
// library to detach.
void RemoteManagementApp::initialiseFixtureLibrary()
{
    m_clientFixtureLibrary = nullptr;
    if (m_mode != OfflineMode) {
        // The remote client's library mirrors the processor's through the
        // session database once one is connected.
        auto* const library = new ClientFixtureLibrary(ScopeType::Processor);
        library->setMessageHandler(this);
        engine().fixtureLibrary = library;
        FixtureLibrary::initialise(library);
        m_clientFixtureLibrary = library;
        if (engine().panelTopology)
            engine().panelTopology->setFixtureLibrary(library);
        return;
    }
    // Gives the offline editor a working folder of its own beside the shared one: a path ending in
    // /fixture_packs becomes /offline_fixture_packs. replace() changes every occurrence in the
    // path, not just the last.
    QString working = FileManagement::_packsWorkingPath();
    working.replace(QStringLiteral("fixture_packs"), QStringLiteral("offline_fixture_packs"));
    auto* const library = new DiskFixtureLibrary(working, FileManagement::_builtinPacksPath(), ScopeType::Processor,
                                                 FileManagement::_resourcesPath(), FileManagement::_quibFwPath());
    engine().fixtureLibrary = library;
    FixtureLibrary::initialise(library);
    // The topology decides device classes and support from the library's
    // templates and rebuilds when its packs change.
    if (engine().panelTopology)
        engine().panelTopology->setFixtureLibrary(library);
}

// Runs after initialiseFixtureLibrary, whose library it loads, and opens the communications last,
// in remote mode only.
bool RemoteManagementApp::initialisePostflight(ProgressHandler& progress)
{
    if (m_mode != RemoteMode) {
        // Only the disk library is filled here. The client library gets its content through the
        // session database, so the cast gives null for it and nothing is loaded.
        if (auto* const library = dynamic_cast<DiskFixtureLibrary*>(engine().fixtureLibrary)) {
            LoggingMessageHandler messages(remoteManagementAppLibraryLogLevel);
            library->load(progress, &messages);
        }
    }
    if (PersistentRecentFiles* const files = recentFiles())
        m_recentFilesModel = new RecentFilesModel(files, this);
    ProjectLibrary::initialise();
    // Hidden in both modes. The actions are shared pointers that may not have been set, hence the
    // tests.
    if (HalcyteActions::addFixtureFromNetwork)
        HalcyteActions::addFixtureFromNetwork->setVisible(false);
    if (HalcyteActions::addFixtureFromNetworkBlind)
        HalcyteActions::addFixtureFromNetworkBlind->setVisible(false);
    if (m_mode == RemoteMode)
        initialiseRemoteCommunications();
    return true;
}

// The communications object has to exist before peerChanged can be connected. The unique
// connection keeps a repeated call from running onServerChanged twice for one change.
void RemoteManagementApp::initialiseRemoteCommunications()
{
    Network::initialise();
    RemoteProcessorComms::initialise(this, remoteCommsOptions());
    if (ProcessorComms* const comms = ProcessorComms::instance())
        connect(comms, &ProcessorComms::peerChanged, this, &RemoteManagementApp::onServerChanged, Qt::UniqueConnection);
    // Without a valid folder RemoteIncomingFiles::begin refuses whatever the processor sends, so
    // the folder is opened together with the communications.
    m_incomingFiles->openFolder();
    ProcessorFirmwareLibrary::initialise();
}

// Takes things down from the users to what they use: readers of the session database, the
// connection, the project, the base class with its engine, the library, and last the
// communications and the received files' folder. Changing the order would leave a part reading
// something already gone.
void RemoteManagementApp::cleanup()
{
    if (m_mode == RemoteMode) {
        // The library's reader of the session database goes before the database.
        if (m_clientFixtureLibrary) {
            m_clientFixtureLibrary->cancelServerOps();
            m_clientFixtureLibrary->setSessionDatabase(0xFFFFFFFFu);
        }
        if (engine().notificationsSettings)
            engine().notificationsSettings->setSessionDatabase(0xFFFFFFFFu);
        ProcessorComms* const comms = ProcessorComms::instance();
        if (comms && comms->isConnectedToPeer()) {
            // Sent while the peer is still set, because the packet is addressed to the connected
            // peer. The peer is cleared next, and the session database is cleaned up only when no
            // connection uses it.
            DisconnectPacket const packet;
            comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, ProcessorComms::packetTimeoutMs);
            comms->setConnectedPeer(NoProcessor, m_softConnection);
            engine().cleanupRemoteSessionDatabase();
        }
        // The local copy of a processor's project goes with the connection,
        // before the engine and its databases do.
        if (projectSession().hasCurrentProject())
            closeProjectPrivate(false);
    }
    // The topology lets go of the library before FixtureLibrary::shutdown() ends it.
    if (engine().panelTopology)
        engine().panelTopology->setFixtureLibrary(nullptr);
    ManagementApp::cleanup();
    MainWindowPages::get().settings = nullptr;
    // Follows the base clean-up, which still runs with the library in place. Both pointers to it
    // are cleared directly afterwards, so that nothing reaches it through them.
    FixtureLibrary::shutdown();
    engine().fixtureLibrary = nullptr;
    m_clientFixtureLibrary = nullptr;
    if (m_mode == RemoteMode) {
        MainWindowPages& pages = MainWindowPages::get();
        pages.remoteWaiting = nullptr;
        pages.fileTransfer = nullptr;
        pages.initialisationError = nullptr;
        // Cut before the communications are cleaned up, so that a peer change during their end
        // does not call into this object.
        if (ProcessorComms* const comms = ProcessorComms::instance())
            comms->disconnect(this);
        RemoteProcessorComms::cleanup();
        ProcessorFirmwareLibrary::cleanup();
    }
    // Runs in both modes; offline no folder was opened and there is nothing to remove.
    m_incomingFiles->closeFolder();
}

// Returns whether the program is ending; each false leaves it running. Offline, an open project
// asks for confirmation. Connected, the user chooses what becomes of the processor, with a
// different dialog depending on whether a project is open. A project still open is then closed,
// and only after that does the program quit.
bool RemoteManagementApp::shutdownPrivate(bool)
{
    bool const connectedToProcessor = m_mode == RemoteMode && isConnected();
    if (m_mode == OfflineMode && projectSession().hasCurrentProject() && !confirmExit())
        return false;
    if (connectedToProcessor) {
        if (projectSession().hasCurrentProject()) {
            ExitDialog dialog(MainWindow::get());
            // exec() runs an event loop in which packets and disconnections go on being handled.
            // Registering the dialog lets a disconnection reject it; it is unregistered as soon as
            // exec() returns because it lives on the stack.
            m_openModalDialog = &dialog;
            int const result = dialog.exec();
            m_openModalDialog = nullptr;
            if (result == ExitDialog::LeaveProjectOpen) {
                disconnectFromProcessorInternal();
            } else if (result == ExitDialog::CloseProject) {
                // Closing below closes it on the processor too.
            } else if (result == ExitDialog::Shutdown) {
                if (!shutdownConnectedProcessor())
                    return false;
            } else {
                return false;
            }
        } else {
            ShutdownDialog dialog(MainWindow::get());
            m_openModalDialog = &dialog;
            int const result = dialog.exec();
            m_openModalDialog = nullptr;
            if (result == ShutdownDialog::Disconnect) {
                disconnectFromProcessorInternal();
            } else if (result == ShutdownDialog::Shutdown) {
                if (!shutdownConnectedProcessor())
                    return false;
            } else {
                return false;
            }
        }
    }
    if (projectSession().hasCurrentProject()) {
        // Asked afresh, since a choice above may have ended the connection, and read before
        // closeProject() so that it tells the state the closing started from. Only a project
        // closed while connected has library operations to cancel.
        bool const closingOnProcessor = isConnected();
        closeProject(true);
        if (closingOnProcessor && m_clientFixtureLibrary) {
            m_clientFixtureLibrary->cancelServerOps();
            m_clientFixtureLibrary->setSessionDatabase(0xFFFFFFFFu);
        }
    }
    // A project still open here means that the closing did not go through, so the program stays.
    if (projectSession().hasCurrentProject())
        return false;
    QCoreApplication::quit();
    return true;
}

bool RemoteManagementApp::confirmExit()
{
    QMessageBox box(activeWindow());
    box.setWindowTitle(remoteAppText("Exit"));
    box.setIconPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/exit_32x32.png"), 32));
    // The program as the user chose it, not the name its settings go under.
    QString const name = m_mode == OfflineMode ? remoteAppText("Quorvel Offline Editor")
                                               : ManagementApp::halcyteApplicationUserName;
    box.setText(remoteAppText("Exit %1").arg(name));
    box.setInformativeText(remoteAppText("Are you sure?"));
    QPushButton* const exitButton = box.addButton(remoteAppText("Exit"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Compared by button, because exec() gives no meaningful value for a button added with a text
    // of its own. Escape or closing the window counts as Cancel and gives false.
    return box.clickedButton() == exitButton;
}

void RemoteManagementApp::restart()
{
    if (projectSession().hasCurrentProject()) {
        // The connection ends before the local close, the same order as in cleanup().
        if (m_mode == RemoteMode && isConnected())
            disconnectFromProcessorInternal();
        closeProjectPrivate(false);
    }
    // quit() only asks the event loop to end, so the lines after it still run and the new process
    // is started while this one is winding down.
    QCoreApplication::quit();
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty())
        return;
    // The first argument is the program and the rest is passed on unchanged: started with
    // --remote, it starts again with --remote. A mode picked in the dialog is not among the
    // arguments, so the new process asks for it again.
    QString const program = arguments.takeFirst();
    startDetached(program, arguments);
}

bool RemoteManagementApp::startDetached(QString const& program, QStringList const& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool RemoteManagementApp::backupOldProject(QString const& path, QString const& versionText)
{
    // While connected the project file is a copy of the processor's, so no backup is made and the
    // user is not asked.
    if (isConnected())
        return true;
    return projectSession().backupWithUserCheck(path, versionText);
}

bool RemoteManagementApp::offersLeftoverRecovery() const
{
    return m_mode != RemoteMode;
}

// Returns 1 for Ok, 2 for Cancel and 0 when nobody answered. A time-out or a disconnection rejects
// the box, which makes exec() return 0, the value of neither button; with a timeoutMs of 5000 an
// untouched box thus gives 0 after five seconds. Zero or a negative time waits without limit.
int RemoteManagementApp::prompt(QString const& title, QString const& text, int timeoutMs)
{
    QMessageBox box(MainWindow::get());
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // The box is the timer's receiver, so a call still pending when the user answers is dropped
    // with the box.
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, &box, &QMessageBox::reject);
    // The processor's question goes with the processor (a disconnection
    // rejects the open modal dialog).
    QPointer<QDialog> const outer = std::exchange(m_openModalDialog, QPointer<QDialog>(&box));
    int const answer = box.exec();
    // Prompts can nest, as one may arrive while the exit dialog runs its event loop; the outer
    // dialog becomes the one a disconnection rejects again. The QPointer is null if that dialog
    // was destroyed meanwhile.
    m_openModalDialog = outer;
    if (answer == QMessageBox::Ok)
        return 1;
    if (answer == QMessageBox::Cancel)
        return 2;
    return 0;
}

void RemoteManagementApp::showNotification(QUuid const& id, QString const& text, int type)
{
    // The text is held as a callable, not a string. A text that was passed in is therefore
    // captured by copy, since the reference need not outlive this call.
    Notification notification;
    // The program's own notifications (sent with no text) carry their text
    // in the current language.
    if (text.isEmpty())
        notification.text = notificationText(id, QString());
    else
        notification.text = [text] { return text; };
    notification.type = Notification::Type(type);
    notification.flags = 0;
    NotificationController::notify(notification, id);
}

void RemoteManagementApp::onProjectCreated(QString const&, ProgressHandler* progress)
{
    projectSession().activate(progress);
    projectSession().setAutoSaveEnabled(true);
}

void RemoteManagementApp::onProjectOpened(ProgressHandler* progress)
{
    addLiveControlProfileTemplateToLibrary();
    // Only a local project is activated and auto-saved from here; the profile template above is
    // added in either case.
    if (isConnected())
        return;
    projectSession().activate(progress);
    projectSession().setAutoSaveEnabled(true);
}

void RemoteManagementApp::onProjectActivated()
{
    if (m_cameraManager)
        m_cameraManager->onProjectOpened();
    // A connected project lies at the path of a local copy, so only projects opened without a
    // connection enter the recent files.
    if (!isConnected()) {
        if (PersistentRecentFiles* const files = recentFiles())
            files->prependPath(currentProjectPath());
    }
    activateGui();
    // The project itself records whether the mode was active, so one closed in that mode goes back
    // into it, after the GUI has been activated. The pointer is null when the project holds no
    // such object.
    Archive::ConstObjectPtr<IvraModeState> const ivra(Archive::get(Halcyte::ivraModeStateTag));
    if (ivra && ivra->active)
        beginEnterIvraMode(false);
}

void RemoteManagementApp::onProjectAboutToBeClosed()
{
    // The client writes into the project's camera state: it stops before the database goes.
    if (m_cameraManager)
        m_cameraManager->onProjectClosed();
    // The cast gives null for the remote client's library, whose templates are the processor's and
    // stay. The plain progress handler is there only because the call needs one.
    if (auto* const library = dynamic_cast<DiskFixtureLibrary*>(engine().fixtureLibrary)) {
        ProgressHandler silent;
        library->clearProjectFixtureTemplates(silent);
    }
    if (LiveControlLibrary* const controls = LiveControlLibrary::get())
        controls->removeExternalProfileTemplates();
}

void RemoteManagementApp::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    ManagementApp::onVideoPropertiesChange(signal);
    // applyRunMode told the manager not to watch these properties itself, so this call is how it
    // learns of a change; without it the cameras would keep the old values.
    if (m_cameraManager)
        m_cameraManager->onVideoPropertiesChange(signal);
}

// The base runs first, and the definition and configuration are read only afterwards, so that the
// camera manager and the e-mail test get the new ones.
void RemoteManagementApp::setPlatformConfigurationInternal()
{
    ManagementApp::setPlatformConfigurationInternal();
    if (m_cameraManager)
        m_cameraManager->setPlatformDefinition(getPlatformDefinition());
    // The e-mail settings ask the processor for a test message through here.
    std::shared_ptr<PlatformConfiguration> const configuration = getPlatformConfiguration();
    // follow() ignores null and a model it already follows, so this may run at each platform
    // change without doubling the requests.
    m_emailTest->follow(configuration ? configuration->emailSettingsModel() : nullptr);
}

std::optional<DatabaseInitProperties> RemoteManagementApp::getDatabaseInitProperties(bool creating,
                                                                                     NewProjectData const* settings) const
{
    // Connection, platform and settings are read at the moment of the call and passed as
    // arguments, so the decision itself needs nothing from this object. The definition factory
    // goes along as a callable, which builds a definition only if it is called.
    return remoteDatabaseInitProperties(isConnected(), getPlatformConfiguration() != nullptr, getPlatformDefinition(),
                                        creating, settings, [](Platform platform) {
                                            return createPlatformDefinition(platform);
                                        });
}
