#pragma once

#include "simulator_options.h"

#include <processor_comms/processor_comms_delegate.h>
#include <processor_comms/processor_props.h>

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <os/socket.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

class ProcessorComms;
class ProcessorCommsPacket;
class ProcessorStatus;
class SimulatedFixtureLibrary;
class FixtureTemplate;
enum class FixtureLibOperation : quint8;
class PlatformDefinition;
class SimulatedProject;
class QSocketNotifier;
class ConnectRequestPacket;
class ConnectResponsePacket;

// A processor of our own on 127.0.0.1, for end-to-end tests and for trying
// the client by hand. It speaks the processor side of the protocol through
// the program's own connection manager, heartbeat manager and replication
// conduit, and every answer comes from its state: its session database, its
// log, its properties and clock, and the projects and firmware files in its
// folder. Lives on the main thread of the program, which owns it.
class SlpResponder;

class SimulatedProcessor : public QObject, public ProcessorCommsDelegate
{
    Q_OBJECT
public:
    struct LogEntry {
        quint32 level;
        QDateTime time;
        QString text;
    };

    explicit SimulatedProcessor(SimulatorOptions options, QObject* parent = nullptr);
    ~SimulatedProcessor() override;

    // Opens the session database and listens; false with a reason.
    bool start(QString& error);
    quint16 port() const { return m_port; }
    quint16 heartbeatPort() const { return m_heartbeatPort; }
    // 0 when the processor does not answer SLP requests.
    quint16 slpPort() const;

    // The session database's id in this process.
    unsigned int sessionDatabase() const { return m_sessionDb; }
    // The project database, when one is open; 0xFFFFFFFF otherwise.
    unsigned int projectDatabase() const;

    // Control.
    void setHeartbeatSilent(bool silent);
    // Replies of the type wait until released.
    void holdReplies(quint16 type);
    // Sends what was held of the type and stops holding it.
    void releaseReplies(quint16 type);
    // Replies of the type go out after the delay (0: at once).
    void delayReplies(quint16 type, int milliseconds);
    // The next file sent waits, header and data, until releaseFile(); the
    // files sent meanwhile go at once, so a test decides which comes first.
    void holdNextFile();
    // Sends the held file; false when none is held or awaited.
    bool releaseFile();
    // The next connect request gets this result (and text or status).
    void setNextConnectResult(quint8 result, QString const& text, quint32 status);
    // Sends to the connected client; false when there is none.
    bool sendToPeer(ProcessorCommsPacket const& packet);
    // Asks the connected client for the open project's sync status, as the
    // first step of a synchronisation, and goes no further: a processor
    // that stalls a synchronisation. False without a client or a project.
    bool sendLoneSyncStatusRequest();
    // Reboot and shutdown requests of clients that are not connected get
    // this result (0 password needed, 1 wrong password, 2 going down, 3
    // already going down, 4 failed); none: they are not answered.
    void setRebootAnswer(std::optional<quint8> result) { m_rebootAnswer = result; }
    // Drops every connection, as a processor whose network went away.
    void dropConnections();
    // Drops every connection and stops listening, and listens again on the
    // same ports after the delay.
    void restart(int milliseconds);
    // The folder files of a kind are kept in.
    QString projectsFolder() const { return m_options.projectsFolder; }
    QString firmwareFolder() const;
    QString projectPath(QString const& name) const;
    // The SHA-256 digest of the last file of that name received completely;
    // empty when none was.
    QByteArray receivedFileHash(QString const& name) const;
    // How many packets of the type clients have sent.
    int receivedCount(quint16 type) const;
    // Files sent to the client (simulated_processor_files.cpp). The next
    // file goes whole, or only its first bytes go and then it waits for
    // resumeFile() (stall) or is given up with CANCEL_FILE_TRANSFER (stop).
    enum class FileSendMode { Whole, Stall, Stop };
    void setNextFileMode(FileSendMode mode, quint32 bytes);
    // Sends the connected client a file of the type holding `size` counting
    // bytes, with the metadata; false when no client is connected.
    bool sendGeneratedFile(FileType type, quint32 size, QByteArray const& metadata);
    // Sends the rest of a stalled file; false when none waits.
    bool resumeFile();
    // The name the next status archives propose (empty: their own).
    void setStatusArchiveName(QByteArray const& name) { m_statusArchiveName = name; }
    // The SHA-256 digest of the last file sent whole; empty when none was.
    QByteArray sentFileHash() const;
    // The answers to prompts, oldest first.
    std::vector<quint32> const& promptAnswers() const { return m_promptAnswers; }
    // How the fixture library answers requests (simulated_processor_library.cpp):
    // data then completion; completion, then the data after the interval;
    // nothing at all; or progress reports every interval before the data
    // and the completion.
    enum class LibraryBehaviour { Normal, CompletionFirst, Silent, Slow };
    void setLibraryBehaviour(LibraryBehaviour behaviour, int progressSteps, int intervalMs);
    // Adds a bundle to the library as a built-in pack of its defaults and
    // publishes the library; false with a reason.
    bool seedFixturePack(QString const& bundlePath, QString& error);
    // Seeds every bundle of the built-in packs folder (none when the option
    // is empty); false with the bundle and the reason when one is refused.
    bool seedBuiltinPacks(QString& error);
    // The first plain panel type the library publishes; null when none.
    FixtureTemplate const* panelType() const;
    // Panels and system operations (simulated_processor_system.cpp).
    // The answer to factory resets and formats (1 succeeded).
    void setMaintenanceResult(quint8 result) { m_maintenanceResult = result; }
    // A loaded firmware restarts the processor after this long.
    void setFirmwareRestartDelay(int milliseconds) { m_firmwareRestartMs = milliseconds; }
    // A reboot comes back after this long.
    void setRebootTime(int milliseconds) { m_rebootMs = milliseconds; }
    // The data an adjustment copy request is answered with.
    void setIvraData(QByteArray const& data) { m_ivraData = data; }
    // The panel writes joined so far, the resets and root nodes, as a line.
    QString describePanels() const;
    void clearPanels();
    // The software version a firmware image names; none for a file that is
    // not an image.
    static std::optional<QString> firmwareVersion(QString const& path);
    // Takes the image's version: the processor restarts and comes back
    // announcing it. False for a file that is not an image.
    bool loadFirmware(QString const& path);
    bool goingDown() const { return m_goingDown.has_value(); }

    // On-screen colour adjustment (simulated_processor_ivra.cpp). A request
    // for the fixture adjacencies is worked through in `steps` steps
    // `intervalMs` apart; with a negative interval each step waits for
    // stepAdjacency().
    void setAdjacencyTiming(int steps, int intervalMs);
    // Takes the next step of the running calculation; false when none runs.
    bool stepAdjacency();
    // The open project's adjacency object as a line: the flag, the
    // counters and the records as "<fixture>><neighbour>:<edge>".
    QString describeAdjacency() const;
    // The adjustment records (types 181 to 187) received from the connected
    // client, oldest first, each as "<type>:<fields, comma separated>".
    QStringList const& ivraRecords() const { return m_ivraRecords; }
    void clearIvraRecords() { m_ivraRecords.clear(); }

    // The profile uploads clients asked for, oldest first, each as
    // "<profile>:<panel bits, lowest panel first>".
    QStringList const& profileUploads() const { return m_profileUploads; }
    // Makes a project of that name in the folder and opens it, as the
    // processor's own front panel would: no client asked, so none is told
    // more than the new list. False with a reason for a bad or used name, a
    // platform without a definition, or a project open already.
    bool createProjectHere(QString const& name, QString& error);
    // Writes the open project back to its file and closes it; false with a
    // reason when none is open or a client is connected (its copy would
    // be left without a processor project).
    bool closeProjectHere(QString& error);
    // A short line of state for the control channel.
    QString describe() const;
    void log(quint32 level, QString const& text);
    // A line on standard error only, for a failing test to show what
    // happened to the connections; the processor's log does not keep it.
    static void trace(QString const& text);

    // ProcessorCommsDelegate
    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override;
    bool handleIncomingFile(FileType type, QString const& name, unsigned int size, QByteArray const& extra) override;
    bool handleIncomingFileData(char const* data, unsigned int length) override;
    void handleIncomingFileComplete(bool success) override;
    void handlePeerDisconnect(unsigned int socketId) override;

private slots:
    void acceptMain();
    void acceptHeartbeat();

signals:
    // The client's edits of the session or project database were applied
    // here (once for the edits that came since the last time).
    void clientEdited();

private:
    bool listen(QString& error);
    void stopListening();
    // Sends a reply to one connection, minding held and delayed types.
    void reply(unsigned int socketId, ProcessorCommsPacket const* packet);
    // Writes `packets` serialised packets of one type at once, allowing each
    // the time one alone has; a failure is logged once for each.
    void sendNow(unsigned int socketId, QByteArray const& bytes, quint16 type, int packets = 1);

    void handleConnectRequest(unsigned int socketId, ConnectRequestPacket const& packet);
    // Makes the client the peer (once its heartbeat connection is there) and answers it.
    void acceptClient(unsigned int socketId, bool soft, ConnectResponsePacket const& answer, QDeadlineTimer heartbeatDeadline);
    void refuse(unsigned int socketId, quint8 result);
    void clientLeft(unsigned int socketId);
    void sendLog(unsigned int socketId);
    QString attributesText() const;
    // Answers or registers with SLP as the options ask.
    bool announce(QString& error);
    bool digestMatches(QByteArray const& digest) const;

    // Projects and firmware (simulated_processor_projects.cpp).
    void handleProjectPacket(unsigned int socketId, ProcessorCommsPacket const& packet);
    QStringList projectNames() const;
    QStringList firmwareNames() const;
    void sendProjectList(unsigned int target);
    void sendFirmwareList(unsigned int target);
    // Tells the connected client how a list changed since it last heard it.
    void projectListChanged();
    void firmwareListChanged();
    void sendListEdits(quint8 model, QStringList& sent, QStringList const& now);
    void openProject(unsigned int socketId, QString const& name);
    void sendProjectFile(unsigned int socketId, QString const& name);
    void saveProjectAs(unsigned int socketId, QString const& name);
    void newProject(unsigned int socketId, ProcessorCommsPacket const& packet);
    void deleteProjects(QStringList const& names);
    void deleteFirmware(QStringList const& names);
    // The open project joins replication under its database id, or leaves it.
    void attachProject();
    // Fills a pending eye-dropper request of the open project with its own picture.
    void answerEyeDropperSnapshot();
    void detachProject();
    // Writes the open project back to its file (when asked) and closes it.
    void closeProject(bool save);
    // The closed project at `path` made ready to open again, or null (and
    // it is dropped) when it cannot stand for a fresh open of the file.
    std::unique_ptr<SimulatedProject> reopenClosedProject(QString const& path);
    // Takes a freshly opened or created project in place of the open one,
    // which is saved and closed; a null one leaves the open project open and
    // current. Returns whether it took one.
    bool replaceProject(std::unique_ptr<SimulatedProject> project);
    // Saves the open project to its file; false (logged) when it cannot.
    bool saveOpenProject();
    QString workingFolderParent() const;

    void openSessionDatabase();

    // False for a packet that is none of the system operations.
    bool handleSystemPacket(unsigned int socketId, ProcessorCommsPacket const& packet, bool fromPeer);
    // A reboot or shutdown asked for from the processor list, with the
    // password's digest when it came with one.
    void answerRebootShutdown(unsigned int socketId, quint8 operation, QByteArray const* digest);
    void goDown(quint8 operation);
    // The client asked for the adjacencies (or changed the object): the
    // calculation starts when the request flag is set.
    void adjacencyObjectChanged();
    void scheduleAdjacencyStep();
    // Writes the counters of the current step, and on completion the records.
    void writeAdjacency(bool complete);
    // Which placed fixtures share an edge, and how many fixtures were looked at.
    static std::map<quint32, IvraAdjacentFixtures::NeighbourList> workOutAdjacency(unsigned int database,
                                                                                 qint32& examined);
    // Keeps an adjustment record; false for a packet that is none.
    bool recordIvraPacket(ProcessorCommsPacket const& packet);
    // Colour-uniformity profiles (simulated_processor_profiles.cpp).
    QString profilesFolder() const;
    bool startProfileFile(QString const& name, unsigned int size);
    void finishProfileFile(QFile& file, bool success);
    // False for a packet that is no profile request.
    bool handleProfilePacket(ProcessorCommsPacket const& packet);

    // The fixture library (simulated_processor_library.cpp).
    void openFixtureLibrary();
    void publishFixtureLibrary();
    // False for a packet that is no library request.
    bool handleLibraryPacket(unsigned int socketId, ProcessorCommsPacket const& packet);
    void finishLibraryOperation(unsigned int socketId, FixtureLibOperation operation);
    bool startLibraryBundle(QString const& name, QByteArray const& extra);
    void finishLibraryBundle(QFile& file, bool success);

    // A file to the client under the current file mode; false when it
    // cannot start.
    bool sendFileBytes(unsigned int socketId, FileType type, QString const& name, QByteArray const& data,
                       QByteArray const& metadata);
    bool sendFileFrom(unsigned int socketId, FileType type, QString const& path);
    void sendFileChunks(quint32 upTo);
    // A status archive of this processor, named as the client should save it.
    void sendStatusArchive(unsigned int socketId);
    // The status record this processor reports, for its platform.
    ProcessorStatus statusRecord() const;

    SimulatorOptions m_options;
    std::unique_ptr<ProcessorComms> m_comms;
    std::unique_ptr<SlpResponder> m_slp;
    Socket m_listener;
    Socket m_heartbeatListener;
    QSocketNotifier* m_listenNotifier = nullptr;
    QSocketNotifier* m_heartbeatNotifier = nullptr;
    quint16 m_port = 0;
    quint16 m_heartbeatPort = 0;

    unsigned int m_sessionDb = 0xFFFFFFFFu;
    QUuid m_sessionId;
    // The platform projects are made and opened for; null when the
    // platform code names none (projects are then refused).
    std::shared_ptr<PlatformDefinition const> m_definition;
    std::unique_ptr<SimulatedProject> m_project;
    // The project last closed, unchanged since it was opened from its file,
    // kept expanded and loaded (out of replication and not current) so that
    // opening it again need not expand and read its file once more.
    std::unique_ptr<SimulatedProject> m_closedProject;
    std::unique_ptr<SimulatedFixtureLibrary> m_library;
    LibraryBehaviour m_libraryBehaviour = LibraryBehaviour::Normal;
    int m_libraryProgressSteps = 0;
    int m_libraryIntervalMs = 50;

    // The connected client, -1 when none; a client waiting for it to give way.
    int m_peer = -1;
    bool m_peerSoft = false;
    int m_waiting = -1;
    bool m_waitingSoft = false;

    // Set by control: the answer to the next connect request.
    bool m_forcedConnect = false;
    quint8 m_forcedResult = 0;
    QString m_forcedText;
    quint32 m_forcedStatus = 0;

    std::map<quint16, int> m_receivedCounts;
    std::set<quint16> m_held;
    std::map<quint16, std::vector<std::pair<unsigned int, QByteArray>>> m_heldReplies;
    std::map<quint16, int> m_delays;
    // holdNextFile(): the next file is to wait; the file being sent now waits;
    // its packets with their types.
    bool m_holdNextFile = false;
    bool m_holdingFile = false;
    std::vector<std::tuple<unsigned int, QByteArray, quint16>> m_heldFile;

    QByteArray m_passwordDigest;
    ProcessorProps::DataV2 m_props;
    qint64 m_clockOffsetMs = 0;
    std::vector<LogEntry> m_log;

    QString m_openProject;
    // The lists as the connected client last heard them.
    QStringList m_sentProjects;
    QStringList m_sentFirmware;
    bool m_projectSynced = false;
    // What the client's project edits since the main thread last looked
    // touched, or 0 when no call to look is on its way.
    enum ClientEdit { ClientEdited = 1, SnapshotEdited = 2, AdjacencyEdited = 4 };
    std::atomic<int> m_clientProjectEdits{0};

    // The file being received.
    FileType m_incomingType{};
    QString m_incomingName;
    std::unique_ptr<QFile> m_incoming;
    QByteArray m_incomingHeader;
    bool m_incomingPack = false;
    bool m_keepIncoming = false;
    QCryptographicHash m_incomingHash{QCryptographicHash::Sha256};
    std::map<QString, QByteArray> m_receivedHashes;

    // The file being sent, while it stalls.
    struct OutgoingFile {
        unsigned int socketId = 0;
        QByteArray data;
        quint32 sent = 0;
        quint16 sequence = 0;
    };
    std::unique_ptr<OutgoingFile> m_outgoing;
    FileSendMode m_fileMode = FileSendMode::Whole;
    quint32 m_fileModeBytes = 0;
    QByteArray m_statusArchiveName;
    // The last file sent whole, digested only when asked for.
    QByteArray m_sentFile;
    bool m_fileSentWhole = false;
    std::vector<quint32> m_promptAnswers;
    std::optional<quint8> m_rebootAnswer;

    quint8 m_maintenanceResult = 1;
    int m_firmwareRestartMs = 300;
    int m_rebootMs = 1000;
    // 0 rebooting, 1 shutting down.
    std::optional<quint8> m_goingDown;
    QByteArray m_ivraData = QByteArrayLiteral("adjustment data");
    std::map<NodeAddress, std::vector<PIDValue>> m_panelWrites;
    std::set<NodeAddress> m_panelResets;
    std::map<NodeAddress, QByteArray> m_rootNodeConfigurations;
    int m_rootNodeSelection = -1;
    QStringList m_profileUploads;

    int m_adjacencySteps = 4;
    int m_adjacencyIntervalMs = 25;
    // The step reached, -1 while no calculation runs; each step and request
    // counts a run, so that a step scheduled for an older one is dropped.
    int m_adjacencyStep = -1;
    int m_adjacencyRun = 0;
    qint32 m_adjacencyTotal = 0;
    qint32 m_adjacencyExtra = 0;
    std::map<quint32, IvraAdjacentFixtures::NeighbourList> m_adjacencyResult;
    QStringList m_ivraRecords;
};
