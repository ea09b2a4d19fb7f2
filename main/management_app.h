#pragma once

#include <main/project/archive_meta_data.h>
#include <main/project/database_init_properties.h>
#include <main/project/project_working_folder.h>
#include <main/project/project_write_gate.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/panel_operations.h>
#include <appengine/project_management_delegate.h>
#include <archive/array_change_signal.h>
#include <archive/object_change_signal.h>
#include <comm/comm_types.h>
#include <gorvik_core/map_changes.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <gorvik_core/bitvector_fwd.h>
#include <gorvik_core/smart_ptr.h>
#include <os/message_handler.h>
#include <widgets/main_window/main_window_application.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QString>
#include <QTranslator>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

class ArchiveCommand;
class IdChangeSet;
class HalcyteProgressHandler;
class InitialisationProgressWidget;
class PersistentRecentFiles;
class ProgressHandler;
class QAction;
class HalcyteProject;
class NewProjectData;
class PlatformConfiguration;
class ProjectChangeDispatch;
class ProjectSession;
class SelectionOperations;
class PlatformDefinition;
class QUndoCommand;
class IvraModeOperations;
struct IvraFinaliseAdjustmentData;
struct IvraInterruptData;
struct IvraModuleAdjustmentData;
struct IvraRedrawData;
struct IvraResetAdjustmentData;
struct IvraResetData;
struct IvraSeamAdjustmentData;
enum class Platform : unsigned int;
namespace Solvenor {
class OperationDelegate;
} // namespace Solvenor
namespace ProcessorProps {
struct DataV2;
}
namespace Archive {
struct OpenInitialiser;
}

// The process-wide application object on which the program hangs: the Qt
// application, the delegate the pages ask for project operations and the
// handler through which components report to the user. It owns the engine
// and the project-level state and installs the process-wide seams (the
// command runner, the pages' accessor) for as long as it exists. Abstract:
// the mode's subclass supplies the pure operations. One instance per
// process; GUI thread unless stated.
class ManagementApp : public QApplication,
                      public ProjectManagementDelegate,
                      public MessageHandler,
                      public ApplicationCoreState,
                      public MainWindowApplication,
                      public PanelOperations
{
    Q_OBJECT

public:
    // The Qt application name (it places the settings) and the name shown
    // to the user.
    static QString const halcyteApplicationName;
    static QString const halcyteApplicationUserName;
    // Our own fixed organisation pair; with the application name it places
    // the settings.
    static QString const organisationName;
    static QString const organisationDomain;

    // Drawn fresh at program start.
    static QUuid const uncleanShutdownNotificationId;
    static QUuid const legacySoftwareNotificationId;
    static QUuid const backupCreatedNotificationId;

    ~ManagementApp() override;

    // The single application object; null before the subclass has stored it
    // and after destroy().
    static ManagementApp* instance();
    // Stores the constructed object (done by the mode's create()).
    static void setInstance(ManagementApp* app);
    // Runs cleanup() on the instance, deletes it and clears the instance.
    static void destroy();

    // Name alone when it is empty, else "name (serial)".
    static QString makeProcessorIdentityString(QString const& name, QString const& serial);

    // Sets the run mode (RunMode) once the mode is chosen, before any
    // window is built, and records it in the crash-information block.
    static void setRunMode(unsigned int mode);

    HalcyteAppEngine& engine() { return m_engine; }

    // The start-up sequence: every process-wide service, once, in a fixed
    // order, reporting on the handler. True only when both the preflight
    // and the postflight hooks returned true.
    bool initialise(ProgressHandler& progress);

    // The launch's progress handler, kept for the rest of the program and
    // shown by the main window; null before the launch.
    HalcyteProgressHandler* progressHandler() const { return m_progressHandler.get(); }
    // The start-up screen; exists only while the launch runs.
    InitialisationProgressWidget* initialisationProgressWidget() const { return m_initialisationProgressWidget; }
    // How long start-up may last before its screen shows (launchScreenDelayMs
    // unless set); a test sets it to tell a quick launch from a slow one
    // however loaded the machine is.
    void setLaunchScreenDelay(unsigned int ms) { m_launchScreenDelayMs = ms; }

    // The object database's callbacks for the project database. An edit
    // reported while no project is current is ignored; one reported from
    // another thread reaches the application's thread by a queued call.
    static void _archiveEditCallback(unsigned int databaseId);
    // An edit is complete: the network loads are recalculated when pending.
    Q_INVOKABLE void archiveEditCallback(unsigned int databaseId);
    // The id of the project database declared at start-up; 0 before.
    unsigned int projectDatabaseId() const { return m_projectDatabaseId; }

    // The mode reaches the project operations through projectSession(). Then
    // the maintenance requests, the colour adjustment mode and the firmware
    // reload.
    // Shows a captioned message from the event loop, whatever thread posts it.
    void postMessage(QString const& title, QString const& text);
    enum StopVideoTrigger : int { CloseProject = 0, ShutdownProcessor = 1 };
    bool canStopVideo(StopVideoTrigger trigger) const;
    void restoreFactorySettings();
    // False while a project is open, after Cancel, or when the mode's request
    // reports failure.
    bool formatInternalStorage();
    // The colour adjustment mode; see IvraModeOperations. The mode's
    // subclass goes in and out through its entry points.
    IvraModeOperations& ivraMode() { return *m_ivraMode; }
    // The on-screen adjustment tool's records for the processor; the base
    // has none to send them to and does nothing.
    virtual void sendIvraRedrawEvent(IvraRedrawData const& data);
    virtual void sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data);
    virtual void sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data);
    virtual void sendIvraFinaliseAdjustmentEvent(IvraFinaliseAdjustmentData const& data);
    virtual void sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data);
    virtual void sendIvraResetEvent(IvraResetData const& data);
    virtual void sendIvraInterruptEvent(IvraInterruptData const& data);
    // The modules' settings of the mode, read (the callback gets them) and
    // written; only the mode supplies them.
    virtual void getIvraParameterData(void (*callback)(QByteArray const&)) = 0;
    virtual void applyParameterDataToModules(QByteArray const& data) = 0;
    bool reloadPanelFirmware(bitvector panelIds) override;


    // The project's life cycle; see ProjectSession.
    ProjectSession& projectSession() { return *m_session; }

    // The change fan-out of the open project; see ProjectChangeDispatch.
    ProjectChangeDispatch& projectChangeDispatch() { return *m_changeDispatch; }
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;

    // The handlers of the change dispatch the mode may replace.
    virtual void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onRemoteAppStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    // The online root nodes of the configured fixtures changed; the base
    // does nothing.
    virtual void onOnlineRootNodesChange(ConfiguredFixtureChanges const& changes);

    // The writes to the processor's devices (PanelOperations): the offline
    // editor sends nothing, the remote client's mode sends them to the
    // connected processor. requestPanelParameter reaches nothing in either
    // mode and answers false.
    void setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid, QByteArray const& bytes,
                           bool persistent) override;
    void setPanelParameters(ParameterWritesByPanel const& writes, bool persistent) override;
    void resetPanels(std::set<NodeAddress> const& panels) override;
    void configureRootNodes(std::set<NodeAddress> const& rootNodes, QByteArray const& configuration) override;
    // Asks the processor to configure the root nodes (bits by fixture id) as
    // the project describes them; the offline editor reaches no processor.
    virtual void configureRootNodes(bitvector const& rootFixtureIds);
    bool requestPanelParameter(NodeAddress const& panel, PID const& pid, bool persistent) override;

public slots:
    // Texts of everything that is not a widget: the application's actions,
    // the engine, the platform configuration, the action manager, the
    // clipboard and the preferences.
    void retranslate();
    // Preferences 7 and 8 go to the crash-information block when the
    // process has one; 10 changes the language.
    void handlePreferenceValueChange(uint id, QVariant const& value);
    // Loads ":translations/quorvel_<language>.qm" into the application's
    // translator (left empty, so texts stay in their source language, when
    // it does not load), installs it and emits onLanguageChange.
    void changeAppLanguage(QString const& language);

signals:
    // The adjacent fixtures of the colour adjustment mode changed.
    void ivraAdjacentFixturesChange(Archive::ObjectChangeSignal changes);
    void onLanguageChange();
    // The current project's name changed (empty when none is open).
    void projectNameChanged(QString name);
    // The colour adjustment mode's overrides were applied (false) or lifted.
    void pressIvraVideoButton(bool checked);
    // The processor's answer to a test e-mail: whether it was sent.
    void testEmailResult(QString smtpServer, QString emailAddress, bool result);

public:

    // The processor's hardware-initialisation status word.
    uint32_t hardwareInitState() const { return m_hardwareInitState; }
    void setHardwareInitState(uint32_t state) { m_hardwareInitState = state; }
    // True when no bit other than 11, 14 and 20 is set.
    bool hardwareInitAllowsProjectOpen() const override;

    // Makes the configuration of a processor family in place of the
    // families' own; an empty factory restores the families' own.
    using PlatformConfigurationFactory = std::function<std::shared_ptr<PlatformConfiguration>(
        Platform platform, bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
        QObject* parent)>;
    static void setPlatformConfigurationFactory(PlatformConfigurationFactory factory);
    // Whether the program has a configuration for a platform code, and so
    // can work with a processor of that platform: 0 to 3 and 6.
    static bool hasPlatformConfiguration(Platform platform);

    // Replaces the current configuration unless it already has this
    // platform and offline flag; the engine is given it only while the
    // hardware state allows a project to open. Announced through
    // platformConfigurationChanged, also when null.
    void setPlatformConfiguration(Platform platform, bool offline);
    std::shared_ptr<PlatformConfiguration> getPlatformConfiguration() const override { return m_platformConfiguration; }
    // MainWindowApplication: the application answers the pages' project
    // operations itself.
    ProjectManagementDelegate& projectManagementDelegate() override { return *this; }
    // Null while there is no configuration.
    std::shared_ptr<PlatformDefinition const> getPlatformDefinition() const;

    // The command runner: prepare, then push on the undo stack (which runs
    // the edit). A refused command with an error text is shown in one
    // critical box titled with the command's text and stays with the
    // caller. False without an undo stack (logged).
    bool executeCommand(smart_ptr<ArchiveCommand>& command);
    bool executeCommand(std::unique_ptr<ArchiveCommand> command);

    // MessageHandler: an information box over the main window.
    void handleStringMessage(QString const& text) override;
    void handleCaptionedMessage(QString const& caption, QString const& text) override;
    virtual void handleNotifyMessage(QString const& caption, QString const& text);
    // A failure the user is told of: a critical box over the main window.
    virtual void handleErrorMessage(QString const& caption, QString const& text);

    // The text of a notification of this program, made in the current
    // language when the function is called; empty for unknown ids.
    static std::function<QString()> notificationText(QUuid const& id, QString const& argument);

    // ApplicationCoreState: the current project's file; empty without one.
    QString currentProjectPath() const override;
    RecentFilesModel* getRecentFilesModel() override;

    // Whether the launch's progress is under way.
    virtual bool isBusy() const;
    // The way the colour-uniformity profile pages reach the profiles; the
    // mode's application object supplies and owns it.
    virtual Solvenor::OperationDelegate& solvenorOperationDelegate() = 0;
    // Common exit steps: the engine is cleaned up.
    virtual void cleanup();

    // ProjectManagementDelegate: the project is created or opened here and
    // its file written by the project operations below.
    bool createProject(NewProjectData const& data) override;
    bool openProject() override;
    bool openProject(QString const& path) override;
    void importProject() override;

    // The application's project operations: open a file (the flag is the
    // mode's), save it under a new path or as a copy, close it.
    virtual bool openProject(QString const& path, bool fromProcessor);
    // Asks for a path and saves the current project there.
    virtual void saveProjectAs();
    virtual bool saveProjectAs(QString const& path);
    // Closes the current project; the base ignores the flag.
    virtual void closeProject(bool confirm);

    // Hooks of the mode; the base does nothing.
    // 0: no answer (the base has no way to ask).
    virtual int prompt(QString const& caption, QString const& text, int buttons);
    virtual void showNotification(QUuid const& id, QString const& text, int type);
    virtual bool requestFailover();
    // Whether a processor is connected; never in the base.
    virtual bool isConnected() const;
    virtual void beginEnterIvraMode(bool showProgress);
    virtual bool restoreFactorySettingsInternal();
    virtual bool formatInternalStorageInternal();

    // Sets the texts of the application's own actions; called on every
    // language change and at launch.
    virtual void retranslateActions();

    bool event(QEvent* event) override;
    // Popovers and the video eye dropper see every event first; after the
    // delivery the main window records the keyboard modifiers. Only events
    // delivered on the GUI thread: other threads' go straight to Qt.
    bool notify(QObject* receiver, QEvent* event) override;

    // The event type of the launch, posted by the mode's subclass with high
    // priority so that the launch is the event loop's first work.
    static int applicationLaunchedEventType();
    // The launch: nothing when onApplicationAboutToLaunch() declines.
    // An exception thrown by it is logged at 130, shown in a critical box
    // and ends the event loop with exit code 1.
    void applicationLaunchedEvent();

    // A project's user interface comes (activateGui) or goes: the project
    // actions and the canvas switches follow, and the window with them.
    void activateGui();
    void deactivateGui();
    // Re-derives which selection-dependent actions are enabled from the
    // current selection and project.
    void validateActions();
    // The operations on the current selection; see SelectionOperations.
    SelectionOperations& selectionOperations() { return *m_selection; }

public slots:
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);

public:
    // Absent without a platform configuration holding a definition;
    // otherwise the definition, owned live state, from the configuration.
    virtual std::optional<DatabaseInitProperties> getDatabaseInitProperties(bool creating,
                                                                           NewProjectData const* settings) const;
    // Offers the project's live-control profile template to the live-control
    // library when the library does not know its name; writes nothing.
    void addLiveControlProfileTemplateToLibrary();


    // The project session's hooks of the mode (see ProjectSession). The
    // project hooks of the base do nothing.
    virtual void onProjectCreated(QString const& path, ProgressHandler* progress);
    virtual void onProjectOpened(ProgressHandler* progress);
    virtual void onProjectAboutToBeActivated();
    virtual void onProjectActivated();
    virtual void onProjectAboutToBeClosed();
    // The peer began a synchronisation of the open project and did not end
    // it in time (the edits it held back went out without it). On the GUI
    // thread; the base does nothing.
    virtual void onProjectReplicationStalled(Comm::RemoteEvent event);
    // Copies an old project file to the backup path; only the mode does.
    virtual bool backupOldProject(QString const& path, QString const& backupPath) = 0;
    // The backup question for an old project file; the button pressed
    // (QMessageBox::Save, Ignore or Cancel).
    virtual int askBackup(QString const& path, QString const& versionText);
    // The recent project files; null before initialise().
    PersistentRecentFiles* recentFiles() const { return m_recentFiles.get(); }
    // Shows a critical message box over the main window; a test seam only
    // in that the box is modal and must be answered.
    void showCriticalBox(QString const& title, QString const& text);

signals:
    // The configuration was replaced (possibly by none); the main window
    // then takes hardwareInitState() and getPlatformConfiguration().
    void platformConfigurationChanged();

protected:
    // The mode's part of setPlatformConfiguration, after the replacement.
    virtual void setPlatformConfigurationInternal();

    // The start-up sequence's hooks. Preflight runs first, after logging
    // and the crash block; postflight runs last. False from either makes
    // initialise() report false (the launch carries on).
    virtual bool initialisePreflightInternal(ProgressHandler& progress);
    virtual bool initialisePostflight(ProgressHandler& progress);
    // Installs the fixture library of the mode.
    virtual void initialiseFixtureLibrary() = 0;
    // MainWindowApplication: leaves the program (the Exit action calls it
    // with true); false when the user declined.
    bool shutdownPrivate(bool interactive) override = 0;

    // Operations only the mode supplies.
    virtual void reloadPanelFirmwareInternal(bitvector const& panels) = 0;

    // Makes the application's own actions (once, from the constructor).
    void createActions();

    // Makes them from the settings (a step of initialise()).
    void createRecentFiles();

    // False ends the launch before anything is built.
    virtual bool onApplicationAboutToLaunch();
    // Steps 2 to 14 of the launch: the main window, start-up (with its
    // screen shown only when it outlasts launchScreenDelayMs), the progress
    // handler, no platform, the texts, the window shown, the launched hook
    // and the unclean-exit marker.
    virtual void launchUserInterface();
    static constexpr unsigned int launchScreenDelayMs = 2000;
    virtual void onApplicationLaunched();
    // Whether a start without a file offers the edits a crashed run left
    // in a working folder; a mode whose projects are kept elsewhere has no
    // such edits of its own, and those of another mode are not its to open.
    virtual bool offersLeftoverRecovery() const;

    // Only the mode's subclass constructs the class.
    ManagementApp(int& argc, char** argv);

    QCommandLineParser m_commandLineParser;

private:

    uint32_t m_hardwareInitState = 0;
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_platformConfiguration;
    QTranslator m_translator;
    std::unique_ptr<PersistentRecentFiles> m_recentFiles;
    std::unique_ptr<HalcyteProgressHandler> m_progressHandler;
    InitialisationProgressWidget* m_initialisationProgressWidget = nullptr;
    unsigned int m_launchScreenDelayMs = launchScreenDelayMs;
    unsigned int m_projectDatabaseId = 0;
    std::unique_ptr<ProjectSession> m_session;
    bool m_databaseDeclared = false;

    // Set once the launch has finished; a file-opened event before then
    // leaves its path here for the launch to open, or, without a path, the
    // offer of a crashed run's edits for the launch to make.
    bool m_launched = false;
    QString m_pendingOpenPath;
    bool m_pendingLeftoverOffer = false;

    std::unique_ptr<ProjectChangeDispatch> m_changeDispatch;
    std::unique_ptr<SelectionOperations> m_selection;
    std::unique_ptr<IvraModeOperations> m_ivraMode;
};
