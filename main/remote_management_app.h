#pragma once

#include "management_app.h"
#include "processor_passwords.h"
#include "remote_timings.h"

#include <archive/archive_types.h>

#include <processor_comms/processor_comms_delegate.h>
#include <processor_comms/processor_connect_delegate.h>
#include <processor_comms/processor_firmware_delegate.h>
#include <processor_comms/processor_props.h>
#include <processor_comms/remote_processor_comms.h>
#include <processor_comms/system_packets.h>

#include <QByteArray>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>

class ArriCameraManager;
class ClientFixtureLibraryLink;
class ProcessorCommsPacket;
class ProjectImportedPacket;
class ProjectOpenedPacket;
class ProjectSavedPacket;
class QCommandLineParser;
class QDialog;
class FileTransferProgressHandler;
class QEventLoop;
class QTemporaryDir;
class QTemporaryFile;
class QTimer;
template <typename T>
class QFutureWatcher;
class IvraAdjacencyProgress;
class RecentFilesModel;
class ProcessorGoingDownRequests;
class ProcessorMessageBoxes;
class RemoteConnectionSequence;
class RemoteEmailTest;
class RemoteIncomingFiles;
class RemotePacketDispatch;
class RemoteTakeControl;
class RemoteProjectOperations;
class RemoteSolvenorDelegate;

// The program's one application object, in both run modes: the offline
// editor, which edits project files on this computer, and the remote client,
// which works with a processor. It reads the command line, asks for the mode
// when the command line leaves it open, installs the fixture library of the
// mode, runs the mode's post-flight start-up and answers the user's exit
// request. In remote mode it also starts the processor communications,
// follows its relation to one processor through the connection states
// (remote_management_app_state.cpp), connects, authenticates and disconnects
// (remote_management_app_connect.cpp) and takes what the processor sends
// (remote_management_app_dispatch.cpp), which its parts handle: the packet
// dispatch, the connection sequence, the project operations, the incoming
// files, the take-control countdown, the reboot and shutdown requests and
// the test e-mail. Made by create() before the event loop and ended by
// ManagementApp::destroy(); GUI thread only.
class RemoteManagementApp : public ManagementApp,
                            public ProcessorCommsDelegate,
                            public ProcessorConnectDelegate,
                            public ProcessorFirmwareDelegate
{
    Q_OBJECT

public:
    // The relation to one processor.
    struct State {
        enum Id : unsigned int {
            Idle = 0,
            WaitingForConnectionResponse = 1,
            WaitingForRemoteDisconnection = 2,
            ConnectionPending = 3,
            Connected = 4,
            WaitingForProjectOpen = 5,
            WaitingForProjectFile = 6,
            WaitingForExport = 7,
            ProjectSyncing = 8,
            ProjectConnected = 9,
            SoftConnected = 10,
        };
        // The state's name as the log shows it; "" for an unknown id.
        static char const* stateName(Id id);
        // 1, 2 and 3: a connection is being made.
        static bool isConnectionState(Id id);
    };

    // The id of the take-control notification.
    static QUuid const disconnectNotificationId;
    // No connection (the target processor id and the peer when none).
    static constexpr unsigned int NoProcessor = 0xFFFFFFFFu;

    enum Mode : unsigned int {
        UndecidedMode = 0,
        OfflineMode = 1,
        RemoteMode = 2,
    };

    // What the command line asks for.
    struct CommandLine {
        Mode mode = UndecidedMode;
        // The project argument when a file of that name exists; empty
        // otherwise, and never looked at when only "remote" was given.
        QString projectPath;
        // The parser's message for arguments it does not accept; empty when
        // they are fine.
        QString error;
        bool helpRequested = false;
        // Why a project argument that names no file cannot be opened, for
        // the user; empty when there is none or it is a file.
        QString projectProblem;
    };

    // Declares the program's options on the parser and evaluates the
    // arguments (the program's name first). Nothing is shown and the
    // process is never ended here.
    static CommandLine parseCommandLine(QCommandLineParser& parser, QStringList const& arguments);

    // Makes the application object when none exists and stores it as the
    // instance; a second call returns the existing one. An unknown option or
    // a help request ends the process with the parser's own message.
    static ManagementApp* create(int& argc, char** argv);
    // A help request or arguments the parser refuses are answered here, by
    // the parser's own message and the end of the process, before anything
    // that needs a display is made; any other command line returns at once.
    static void answerCommandLineWithoutDisplay(int& argc, char** argv);

    ~RemoteManagementApp() override;

    // The connection's state and what it waits for.
    State::Id state() const { return m_state; }
    // Changes the state; setting the current one does nothing.
    void setState(State::Id state);
    unsigned int targetProcessor() const { return m_targetProcessor; }
    bool connected() const { return m_connected; }
    bool connectionCancelled() const { return m_connectionCancelled; }
    bool receivingLogs() const;
    QString const& remoteProjectName() const { return m_remoteProjectName; }
    bool softConnection() const { return m_softConnection; }
    void setSoftConnection(bool soft) { m_softConnection = soft; }
    // The connection sequence, with the time limit of a connect request's
    // answer, and whether the whole blocking connect's limit runs.
    RemoteConnectionSequence& connectionSequence() const { return *m_sequence; }
    bool connectionProcessTimerRunning() const { return m_connectionProcessTimer != -1; }
    // The passwords given for processors, in memory only.
    ProcessorPasswords& passwords() { return m_passwords; }

    // The camera-control client: one in remote mode, told of the platform,
    // the project and its video properties like the other project-dependent
    // parts; none in the offline editor.
    ArriCameraManager* cameraManager() const { return m_cameraManager; }

    // Forwards the change to the camera-control client as well.
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) override;

    // The files received from the processor, and the time limit of the one
    // being received.
    RemoteIncomingFiles& incomingFiles() const { return *m_incomingFiles; }
    bool transferTimerRunning() const { return m_transferTimer != -1; }

    // The take-control countdown and the reboots and shutdowns asked of
    // listed processors.
    RemoteTakeControl& takeControl() const { return *m_takeControl; }
    ProcessorGoingDownRequests& goingDownRequests() const { return *m_goingDownRequests; }
    // The processor's messages and questions, one box at a time.
    ProcessorMessageBoxes& processorMessages() const { return *m_processorMessages; }
    RemoteSolvenorDelegate& solvenorDelegate() const { return *m_solvenorDelegate; }

    // The waits of the connection; tests scale them.
    RemoteTimings const& timings() const { return m_timings; }
    // Also hands the replication waits to the engine and the replication module.
    void setTimings(RemoteTimings const& timings);

    // The mirror of the processor's fixture library, when one is installed;
    // it is told of the session database and gets the library packets.
    void setClientFixtureLibrary(ClientFixtureLibraryLink* library) { m_clientFixtureLibrary = library; }

    // ProcessorConnectDelegate: sends the connect request and waits in a
    // nested event loop until the connecting states are left or the
    // connection process times out; true when a connection stands.
    bool connectToProcessor(unsigned int id) override;
    // Sends the connect request with the digest remembered for the
    // processor's serial; false (and a warning box) when it cannot be sent.
    bool connectToProcessorPrivate(unsigned int id);
    // Gives up a pending connection (the waiting page's cancel).
    void cancel();
    // The disconnect action: asks what to do and does it.
    void disconnectFromProcessor();
    // Tells the peer and cleans up; a failed send leaves everything as it was.
    void disconnectFromProcessorInternal();
    // The local clean-up that ends every disconnection, in state 0.
    void cleanupOnDisconnect();
    bool isConnected() const override;
    // Sends a request to the peer; whether it went.
    bool sendToPeer(ProcessorCommsPacket const& packet);
    // Whether the packet came from the connected peer.
    static bool fromPeer(unsigned int socketId);

    // ProcessorCommsDelegate
    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override;
    // Files from the processor (RemoteIncomingFiles): a project only while
    // one is awaited (a download or an export), fixture packs and status
    // archives at any time.
    bool handleIncomingFile(FileType type, QString const& name, unsigned int size, QByteArray const& extra) override;
    // False ends the receive: nothing is being received, the piece could not
    // be written whole, or the transfer was cancelled (the processor is told).
    bool handleIncomingFileData(char const* data, unsigned int length) override;
    void handleIncomingFileComplete(bool success) override;
    void handlePeerDisconnect(unsigned int socketId) override;

    Mode mode() const { return m_mode; }
    // The project file named on the command line (empty when none exists).
    QString const& commandLineProjectPath() const { return m_projectPath; }

    RecentFilesModel* getRecentFilesModel() override;
    // The remote delegate, in both modes: without a connected processor it
    // sends nothing.
    Solvenor::OperationDelegate& solvenorOperationDelegate() override;

    // The project operations of both modes (remote_management_app_projects.cpp).
    // The offline editor runs the application's own; the remote client asks
    // the connected processor, whose answers continue the operation.
    // Asks where to write the processor's project and waits in a nested
    // loop while it comes down.
    void exportProject(QString const& name) override;
    // Only with a connected processor: the processor deletes them.
    void deleteProjects(std::list<QString> const& names) override;
    // Sends a project file of this computer to the processor.
    void importProject() override;
    bool createProject(NewProjectData const& data) override;
    using ManagementApp::openProject;
    bool openProject(QString const& path, bool recover) override;
    using ManagementApp::saveProjectAs;
    void saveProjectAs() override;
    // Nothing without an open project; otherwise the close runs behind the
    // waiting page.
    void closeProject(bool flag) override;
    // The local close in both modes: the user interface goes, then the
    // project.
    void closeProjectPrivate(bool flag);
    QString currentProjectPath() const override;
    // The project operations the processor continues, with their state.
    RemoteProjectOperations& projectOperations() const { return *m_projectOperations; }
    bool projectOperationTimerRunning() const { return m_projectOperationTimer != -1; }

    // A question box on the main window with OK and Cancel; with a positive
    // time-out it is rejected when the time runs out. 1 OK, 2 Cancel, 0
    // otherwise (the time-out included).
    int prompt(QString const& title, QString const& text, int timeoutMs) override;
    // Shown in the notification bar under the id, replacing an earlier one.
    void showNotification(QUuid const& id, QString const& text, int type) override;

    // Firmware and the processors themselves (remote_management_app_system.cpp).
    // ProcessorConnectDelegate: the firmware shipped with this program for
    // a listed processor's platform, loaded over a connection made only for
    // it; shutting down and restarting listed processors.
    bool hasCompatibleFirmware(unsigned int id) const override;
    bool reloadProcessorFirmware(unsigned int id) override;
    void shutdownProcessor(unsigned int id) override;
    void rebootProcessor(unsigned int id) override;
    // ProcessorFirmwareDelegate: the connected processor's firmware.
    void reloadProcessorFirmware() override;
    void reloadProcessorFirmware(QString const& name) override;
    void deleteProcessorFirmware(QString const& name, bool withoutConfirmation) override;
    // The connected processor, asked by the shut-down command: true without
    // one; false when the video may not be stopped.
    bool shutdownProcessor();

    // Panel writes, resets and root nodes go to the connected processor
    // (remote_management_app_panels.cpp); packets that would pass the
    // payload limit are split, each device's entries kept in order.
    void setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid, QByteArray const& bytes,
                           bool persistent) override;
    void setPanelParameters(ParameterWritesByPanel const& writes, bool persistent) override;
    void resetPanels(std::set<NodeAddress> const& panels) override;
    void configureRootNodes(std::set<NodeAddress> const& rootNodes, QByteArray const& configuration) override;
    // The processor takes the root nodes' configuration from the project.
    void configureRootNodes(bitvector const& selection) override;
    // The on-screen adjustment records, in remote mode only.
    void sendIvraRedrawEvent(IvraRedrawData const& data) override;
    void sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data) override;
    void sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data) override;
    void sendIvraFinaliseAdjustmentEvent(IvraFinaliseAdjustmentData const& data) override;
    void sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data) override;
    void sendIvraResetEvent(IvraResetData const& data) override;
    void sendIvraInterruptEvent(IvraInterruptData const& data) override;
    // Asks the processor to work out the fixture adjacencies, then enters
    // the adjustment mode (after the progress dialog when asked).
    void beginEnterIvraMode(bool showProgress) override;
    // Whether a copy of adjustment data waits for the processor's answer.
    bool ivraCopyPending() const { return m_ivraCopyAction != nullptr; }
    // The test e-mail of the notification settings.
    RemoteEmailTest& emailTest() const { return *m_emailTest; }

signals:
    // A status archive arrived: the temporary file and the name proposed for
    // it. The file is removed as soon as the signal returns, so receivers
    // copy it before they return.
    void processorStatusFileReceived(QString const& filename, QString const& suggestedFilename);

public slots:
    // Closes a project that is open (disconnecting first in remote mode),
    // ends the event loop and starts the program again, detached, with the
    // same arguments.
    void restart();
    // Follows the connected peer: the connected flag and what hangs on it.
    void onServerChanged();

protected:
    RemoteManagementApp(int& argc, char** argv);

    bool onApplicationAboutToLaunch() override;
    void initialiseFixtureLibrary() override;
    bool initialisePostflight(ProgressHandler& progress) override;
    void cleanup() override;
    // Offline: quits at once when no project is open; with one open, asks
    // first and closes it. False when the user declined or the project
    // stayed open.
    bool shutdownPrivate(bool userRequested) override;

    // Connected: no backup (the processor keeps the project); otherwise the
    // user is offered one.
    bool backupOldProject(QString const& path, QString const& versionText) override;
    // Only offline: the remote client's projects are the processors', and
    // its working folders replicas that hold nothing to recover; an offline
    // editor's project opened here would be a local project with no way
    // back to the processors.
    bool offersLeftoverRecovery() const override;

    void onProjectCreated(QString const& path, ProgressHandler* progress) override;
    void onProjectOpened(ProgressHandler* progress) override;
    void onProjectAboutToBeActivated() override;
    void onProjectActivated() override;
    void onProjectAboutToBeClosed() override;
    // Connected: the processor stalled a synchronisation of the project; the
    // user is told and the connection closed.
    void onProjectReplicationStalled(Comm::RemoteEvent event) override;
    // A processor's database is taken as it stands; the offline editor makes
    // the definition from the platform the project names.
    std::optional<DatabaseInitProperties> getDatabaseInitProperties(bool creating,
                                                                   NewProjectData const* settings) const override;
    void reloadPanelFirmwareInternal(bitvector const& panels) override;
    // At most one copy is pending: a second request replaces the first's
    // callback, and a disconnection forgets it.
    void getIvraParameterData(void (*callback)(QByteArray const&)) override;
    void applyParameterDataToModules(QByteArray const& data) override;
    // Refused while a project is open (false), nothing to do without a
    // processor (true); otherwise the action shows the request in progress.
    bool restoreFactorySettingsInternal() override;
    bool formatInternalStorageInternal() override;
    // Only for platforms that support failover.
    bool requestFailover() override;

    // The folder of the shipped firmware files; tests point it elsewhere.
    virtual QString shippedFirmwareFolder() const;
    // The firmware file the user picks (empty: cancelled); tests answer it.
    virtual QString chooseProcessorFirmware();

    // Shows the start-mode dialog and returns its result (a seam for tests
    // that must not show a modal dialog).
    virtual int execModeSelectDialog();
    // Asks whether to leave the program while a project is open.
    virtual bool confirmExit();
    // Starts the program detached with these arguments.
    virtual bool startDetached(QString const& program, QStringList const& arguments);

    // The processor communications' set-up; tests point it at their own
    // files and scale its waits.
    virtual RemoteProcessorComms::Options remoteCommsOptions() const;
    // Posts a plain event of the type to the application state machine.
    virtual void postHalcyteEvent(int type);
    // Shows the text on the main window's prompt page with the waiting
    // picture until it is dismissed.
    virtual void promptOnMainWindow(QString const& text);

    void retranslateActions() override;
    void setPlatformConfigurationInternal() override;
    void timerEvent(QTimerEvent* event) override;

    // The state callback: log, project event, export mark, connection event;
    // a seam for tests that record the states entered, since the client
    // passes through some of them within one pass of the event loop.
    virtual void onStateChange(State::Id from, State::Id to);
    // The connection event of a change (0 for none), logging a connection's
    // start or end.
    static int calculateConnectionChangeEvent(State::Id from, State::Id to);
    void handleConnectionStateChange(State::Id from, State::Id to);
    // Starts again the wait for the next part of an incoming file (a part or
    // a "still preparing" notice does); a seam for tests that count the
    // restarts instead of waiting the time out.
    virtual void startIncomingFileTimer();

    void setConnected(bool connected);
    // Why the command line's project could not be opened, told at launch.
    QString m_projectProblem;


    // The processor's questions and the application-active byte
    // (remote_management_app_prompts.cpp).
    // Tells the processor whether this program is the active one.
    bool event(QEvent* event) override;

private:
    // The RemotePartsHost the parts (the project operations the processor
    // continues, the connection sequence, the incoming files and the packet
    // dispatch) move the connection's state and timers on through; a member
    // class, so it reaches this object's own state and seams.
    class PartsHost;

    void applyRunMode();
    void initialiseRemoteCommunications();
    // The exit's shut-down steps; false when the user refused.
    bool shutdownConnectedProcessor();

    Mode m_mode = UndecidedMode;
    // Made first: the parts made after it are handed it.
    std::unique_ptr<PartsHost> m_partsHost;
    std::unique_ptr<RemoteSolvenorDelegate> m_solvenorDelegate;
    std::unique_ptr<RemoteProjectOperations> m_projectOperations;
    std::unique_ptr<RemoteConnectionSequence> m_sequence;
    std::unique_ptr<RemoteTakeControl> m_takeControl;
    std::unique_ptr<RemoteIncomingFiles> m_incomingFiles;
    std::unique_ptr<RemoteEmailTest> m_emailTest;
    std::unique_ptr<RemotePacketDispatch> m_packetDispatch;
    std::unique_ptr<ProcessorGoingDownRequests> m_goingDownRequests;
    std::unique_ptr<ProcessorMessageBoxes> m_processorMessages;
    QString m_projectPath;
    RecentFilesModel* m_recentFilesModel = nullptr;

    State::Id m_state = State::Idle;
    int m_projectOperationTimer = -1;
    int m_transferTimer = -1;
    int m_connectionProcessTimer = -1;
    ProcessorPasswords m_passwords;
    unsigned int m_targetProcessor = NoProcessor;
    bool m_softConnection = false;
    QEventLoop* m_connectLoop = nullptr;
    bool m_connected = false;
    QString m_remoteProjectName;
    QPointer<QDialog> m_openModalDialog;
    ClientFixtureLibraryLink* m_clientFixtureLibrary = nullptr;
    bool m_connectionCancelled = false;
    RemoteTimings m_timings;
    // A child of the application object, made when remote mode is applied.
    ArriCameraManager* m_cameraManager = nullptr;
    // A local close under way.
    bool m_closingProject = false;
    // The clean-up after this client asked the peer to go (a disconnect or a
    // shutdown) is under way: the peer closing its end then is the answer,
    // not a lost connection.
    bool m_leavingPeer = false;

    // The pending copy of adjustment data; null when none waits.
    void (*m_ivraCopyAction)(QByteArray const&) = nullptr;
};
