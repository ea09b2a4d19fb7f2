#include "remote_client_fixture.h"
#include "../platform_configurations/test_platform_configuration.h"

#include <appengine/parts/client_fixture_library_link.h>
#include <appengine/processor_status_exporter.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/remote_incoming_files.h>
#include <processor_comms/new_project_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/single_value_packet.h>
#include <widgets/main_window/main_window.h>

#include <file_size_limit.h>
#include <modal_answer.h>
#include <os/durable_file.h>

#include <QCryptographicHash>
#include <QEvent>
#include <QMessageBox>

#include <mutex>

namespace RemoteIncomingFilesTestCases {

using State = RemoteManagementApp::State;

// The fixture library's side of received packs, recorded.
class RemoteFilesRecordingLibrary : public ClientFixtureLibraryLink
{
public:
    void cancelServerOps() override {}
    void setSessionDatabase(unsigned int) override {}
    void handleServerMessage(ProcessorCommsPacket const&) override {}
    bool awaitsExportedPack() const override { return awaits; }
    void handlePackExportProgress() override { ++progressCalls; }
    void handleExportedFixturePack(QString const& filename, QByteArray const& metadata) override
    {
        QFile file(filename);
        if (file.open(QIODevice::ReadOnly))
            bytes.push_back(file.readAll());
        paths << filename;
        metadatas.push_back(metadata);
    }

    bool awaits = true;
    int progressCalls = 0;
    std::vector<QByteArray> bytes;
    std::vector<QByteArray> metadatas;
    QStringList paths;
};

// The bytes of the simulator's generated files.
QByteArray generatedBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(i % 251);
    return data;
}

class RemoteIncomingFilesTest : public RemoteClientFixture
{
protected:
    // The client connected to a simulator, with a library that takes packs.
    bool connectToSimulator(RemoteTimings timings = remoteClientScaledTimings())
    {
        launch();
        m_app->setTimings(timings);
        m_app->setClientFixtureLibrary(&m_library);
        return connectSimulator(m_simulator);
    }

    bool command(QString const& line) { return m_simulator.command(line) == QLatin1String("ok"); }
    int simulatorReceived(int type) { return m_simulator.command(QStringLiteral("received %1").arg(type)).mid(3).toInt(); }
    bool sendToSimulator(ProcessorCommsPacket const& packet)
    {
        return comms()->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, ProcessorComms::packetTimeoutMs);
    }

    // A project made and left open on the simulator.
    bool createProjectOnSimulator(QString const& name)
    {
        NewProjectPacket request;
        request.data.platform = 0;
        request.data.name = name;
        return sendToSimulator(request) && QvTest::processEventsUntil([&] {
                   return m_simulator.command(QStringLiteral("status")).contains(QStringLiteral("project=") + name);
               }, remoteStepLimit);
    }

    // Asks for the project as the download does.
    bool requestProject(QString const& name)
    {
        m_app->setState(State::WaitingForProjectFile);
        return sendToSimulator(ProjectRequestPacket(name));
    }

    bool received(quint32 bytes)
    {
        return QvTest::processEventsUntil([&] { return m_app->incomingFiles().receivedByteCount() == bytes; });
    }
    bool messaged(QString const& text)
    {
        return QvTest::processEventsUntil([&] { return m_app->messages.contains(text); }, remoteStepLimit);
    }

    SimulatedProcessorProcess m_simulator;
    RemoteFilesRecordingLibrary m_library;
};

TEST(RemoteIncomingFilesNames, TheSuggestedStatusNameIsABareCleanedFileName)
{
    struct Case {
        char const* name;
        QByteArray metadata;
        QString expected;
    };
    Case const cases[] = {
        {"plain, the rest after the zero byte dropped", QByteArray("SIM7_status.zip\0more", 20), "SIM7_status.zip"},
        {"without a zero byte taken whole", "SIM7_status.zip", "SIM7_status.zip"},
        {"folders climbing out", "../../../home/user/.bashrc", "bashrc.zip"},
        {"an absolute path", "/etc/cron.d/job.zip", "job.zip"},
        {"a drive path with back slashes", "C:\\Windows\\System32\\evil.zip", "evil.zip"},
        {"characters file systems refuse", QByteArray("a<b>c:d\"e|f?g*h\x01\x1fi.zip"), "abcdefghi.zip"},
        {"no suffix", "report", "report.zip"},
        {"nothing left", "../..", "processor_status.zip"},
        {"empty", QByteArray("\0x", 2), "processor_status.zip"},
        {"only dots and spaces", " . ", "processor_status.zip"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteIncomingFiles::suggestedStatusFileName(c.metadata), c.expected);
    }
    QString const longName = RemoteIncomingFiles::suggestedStatusFileName(QByteArray(5000, 'x'));
    EXPECT_LE(longName.size(), 204);
    EXPECT_TRUE(longName.endsWith(QLatin1String(".zip")));
}

// Packs and status archives come at any time; project files only while one
// is awaited. Every accepted file goes to its receiver whole and its
// temporary file goes afterwards.
TEST_F(RemoteIncomingFilesTest, FilesAreAcceptedByStateAndType)
{
    ASSERT_TRUE(connectToSimulator());
    leaveStatusFilesToTheTest();
    int statusFiles = 0;
    QObject::connect(m_app, &RemoteManagementApp::processorStatusFileReceived,
                     [&](QString const& filename, QString const&) {
                         EXPECT_TRUE(QFile::exists(filename));
                         ++statusFiles;
                     });

    // Refused: a project file while none is awaited, and a kind nobody takes.
    ASSERT_TRUE(command(QStringLiteral("send file 0 3000")));
    ASSERT_TRUE(command(QStringLiteral("send file 2 3000")));
    // Taken: a compressed pack and a plain one.
    ASSERT_TRUE(command(QStringLiteral("send file 14 3000 pack-id")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_library.bytes.size() == 1; }));
    EXPECT_EQ(m_library.bytes[0], generatedBytes(3000));
    EXPECT_EQ(m_library.metadatas[0], QByteArray("pack-id"));
    EXPECT_TRUE(m_library.paths[0].endsWith(QLatin1String(".qfpz")));
    EXPECT_EQ(m_library.progressCalls, 3) << "pieces of 1024, 1024 and 952 bytes";
    EXPECT_EQ(m_app->incomingFiles().receivedByteCount(), 3000u);
    EXPECT_FALSE(QFile::exists(m_library.paths[0]));
    EXPECT_FALSE(m_app->incomingFiles().receiving());
    EXPECT_FALSE(m_app->transferTimerRunning());

    ASSERT_TRUE(command(QStringLiteral("send file 5 100")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_library.bytes.size() == 2; }));
    EXPECT_TRUE(m_library.paths[1].endsWith(QLatin1String(".qfp")));
    EXPECT_EQ(m_library.progressCalls, 4);

    ASSERT_TRUE(command(QStringLiteral("send file 13 2000 report.zip")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return statusFiles == 1; }));

    // Refused at its header: a pack while the library waits for none. The
    // status archive behind it shows that its header was handled.
    m_library.awaits = false;
    ASSERT_TRUE(command(QStringLiteral("send file 14 3000 pack-id")));
    ASSERT_TRUE(command(QStringLiteral("send file 13 2000 report.zip")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return statusFiles == 2; }));
    EXPECT_EQ(m_library.progressCalls, 4) << "no piece of the unasked pack was taken";

    EXPECT_EQ(m_library.bytes.size(), 2u) << "the refused files reached nobody";
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
    // Nothing is left in the incoming folder.
    EXPECT_TRUE(QDir(m_app->incomingFiles().folder()->path()).entryList(QDir::Files).isEmpty());
}

// A status archive is refused as its header announces more than such an
// archive holds: the processor is told to stop sending it and the user why,
// nothing of it reaches the folder, and a status archive of a fitting size
// still arrives afterwards.
TEST_F(RemoteIncomingFilesTest, AStatusArchiveAnnouncedTooLargeIsRefusedAtItsHeader)
{
    ASSERT_TRUE(connectToSimulator());
    leaveStatusFilesToTheTest();
    int statusFiles = 0;
    QObject::connect(m_app, &RemoteManagementApp::processorStatusFileReceived,
                     [&](QString const&, QString const&) { ++statusFiles; });
    quint32 const sizes[] = {RemoteIncomingFiles::maxProcessorStatusBytes + 1, 1460000000u, 0xFFFFFFFFu};
    int cancels = 0;
    for (quint32 const size : sizes) {
        SCOPED_TRACE(size);
        m_app->messages.clear();
        ASSERT_TRUE(command(QStringLiteral("send file-header 13 %1 huge.zip").arg(size)));
        ASSERT_TRUE(messaged(QStringLiteral("Error: The processor sent a status file of %1 bytes; a status file "
                                            "holds at most %2 bytes, so it was refused.")
                                 .arg(size)
                                 .arg(RemoteIncomingFiles::maxProcessorStatusBytes)))
            << m_app->messages.join('\n').toStdString();
        EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorReceived(6) == cancels + 1; }));
        ++cancels;
        EXPECT_FALSE(m_app->incomingFiles().receiving());
        EXPECT_TRUE(QDir(m_app->incomingFiles().folder()->path()).entryList(QDir::Files).isEmpty());
    }
    m_app->messages.clear();
    ASSERT_TRUE(command(QStringLiteral("send file 13 2000 report.zip")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return statusFiles == 1; }));
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->isConnected());
}

// A piece that would take a file past the size its header announced is
// refused, and nothing of the file stays.
TEST_F(RemoteIncomingFilesTest, BytesBeyondTheAnnouncedSizeAreRefused)
{
    launch();
    RemoteIncomingFiles& files = m_app->incomingFiles();
    ASSERT_TRUE(files.begin(FileType::ProcessorStatus, QStringLiteral("status.zip"), 100, QByteArray()));
    QByteArray const piece(60, 'x');
    EXPECT_TRUE(files.receive(piece.constData(), 60));
    EXPECT_FALSE(files.receive(piece.constData(), 60));
    EXPECT_EQ(files.receivedByteCount(), 60u);
    files.complete(false);
    EXPECT_FALSE(files.receiving());
    EXPECT_TRUE(QDir(files.folder()->path()).entryList(QDir::Files).isEmpty());
}

// The status page's request, answered by the processor's archive: the
// receiver gets a bare file name whatever the processor proposed, and saves
// the archive under it.
TEST_F(RemoteIncomingFilesTest, AStatusArchiveArrivesWithACleanedNameAndIsSavedWhole)
{
    ASSERT_TRUE(connectToSimulator());
    leaveStatusFilesToTheTest();
    QTemporaryDir chosenFolder;
    QStringList suggested;
    QStringList temporaries;
    QObject::connect(m_app, &RemoteManagementApp::processorStatusFileReceived,
                     [&](QString const& filename, QString const& suggestedFilename) {
                         suggested << suggestedFilename;
                         temporaries << filename;
                         EXPECT_TRUE(ProcessorStatusExporter::saveProcessorStatusFile(
                             filename, chosenFolder.filePath(suggestedFilename)));
                     });

    ASSERT_TRUE(ProcessorStatusExporter::exportProcessorStatusFromRemote());
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return suggested.size() == 1; }));
    EXPECT_TRUE(suggested[0].startsWith(QLatin1String("SIM0001_processor_status_"))) << suggested[0].toStdString();
    EXPECT_TRUE(suggested[0].endsWith(QLatin1String(".zip")));

    ASSERT_TRUE(command(QStringLiteral("status-name \"../../outside/../../etc/evil.zip\"")));
    ASSERT_TRUE(ProcessorStatusExporter::exportProcessorStatusFromRemote());
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return suggested.size() == 2; }));
    EXPECT_EQ(suggested[1], QStringLiteral("evil.zip"));

    QFile saved(chosenFolder.filePath(QStringLiteral("evil.zip")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(saved.readAll(), QCryptographicHash::Sha256).toHex()),
              m_simulator.command(QStringLiteral("sent-sha256")).mid(3));
    EXPECT_EQ(QDir(chosenFolder.path()).entryList(QDir::Files).size(), 2);
    for (QString const& temporary : temporaries)
        EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
}

// A download kept waiting by the processor's "still preparing" notices: each
// notice starts the transfer time again, so a file that takes longer than
// that to prepare still comes, and opens; the open project's state records
// whether this program is the active one.
TEST_F(RemoteIncomingFilesTest, ADownloadKeptAliveByPendingNoticesOpensTheProject)
{
    // The processor's platform configuration, which a downloaded project is
    // opened with.
    ManagementApp::setPlatformConfigurationFactory(
        [](Platform platform, bool offline, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
            return std::make_shared<TestConfiguration>(platform, offline);
        });
    std::shared_ptr<void> const factoryGone(nullptr,
                                            [](void*) { ManagementApp::setPlatformConfigurationFactory(nullptr); });
    // The transfer time is one only a lost notice reaches: what keeps the
    // download alive is seen in the restarts, not waited out.
    ASSERT_TRUE(connectToSimulator());
    ASSERT_TRUE(createProjectOnSimulator(QStringLiteral("Beta")));

    // The file is kept back while the processor says it is preparing it.
    ASSERT_TRUE(command(QStringLiteral("hold 4")));
    ASSERT_TRUE(command(QStringLiteral("hold 5")));
    ASSERT_TRUE(requestProject(QStringLiteral("Beta")));
    m_app->startIncomingFileTimer();
    for (int notice = 0; notice < 4; ++notice) {
        SCOPED_TRACE(notice);
        int const starts = m_app->transferTimerStarts;
        int const notices = m_app->handledPackets[FilePendingPacket::TypeCode];
        ASSERT_TRUE(command(QStringLiteral("send pending")));
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] { return m_app->handledPackets[FilePendingPacket::TypeCode] == notices + 1; }, remoteStepLimit));
        EXPECT_EQ(m_app->transferTimerStarts, starts + 1) << "the notice starts the transfer time again";
        ASSERT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join('\n').toStdString();
        ASSERT_EQ(m_app->state(), State::WaitingForProjectFile);
        ASSERT_TRUE(m_app->transferTimerRunning());
    }
    ASSERT_TRUE(command(QStringLiteral("release 4")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_app->incomingFiles().receiving(); }));
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->fileTransferProgressHandler.direction, 1u);
    ASSERT_TRUE(command(QStringLiteral("release 5")));
    ASSERT_TRUE(reaches(State::ProjectSyncing))
        << State::stateName(m_app->state()) << " " << m_app->messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_app->projectSession().isOpen());
    EXPECT_FALSE(m_app->transferTimerRunning());
    EXPECT_FALSE(m_app->incomingFiles().receiving());

    // Switching to another program and back sets the byte once each way.
    Archive::ObjectTag const tag(Archive::DatabaseId(m_app->projectSession().currentProject()->databaseId()),
                                 Halcyte::remoteAppStateTag.getArrayId(), Halcyte::remoteAppStateTag.getObjId());
    // The live state comes from the processor with the synchronisation,
    // which goes on after the project opened: wait for it rather than put it
    // in place, which fails once the synchronisation has brought it first.
    ASSERT_TRUE(QvTest::processEventsUntil([&tag] { return bool(Archive::get(tag)); }, remoteStepLimit));
    auto active = [&tag] {
        Archive::ConstObjectPtr<RemoteAppState> const state = Archive::get(tag);
        return state && state->applicationActive;
    };
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(m_app, &deactivate);
    EXPECT_FALSE(active());
    QEvent activate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(m_app, &activate);
    EXPECT_TRUE(active());
}

// What the client synced to the disk while a test listened.
std::mutex syncedPathsMutex;
QStringList syncedPaths;

void recordSyncedPath(QString const& path)
{
    std::lock_guard<std::mutex> const lock(syncedPathsMutex);
    syncedPaths << path;
}

// The processor keeps the project it sends: the client opens the received
// file into a replica, whose working folder is never synced to the disk.
TEST_F(RemoteIncomingFilesTest, ADownloadedProjectOpensAsAReplicaWithoutSyncs)
{
    ManagementApp::setPlatformConfigurationFactory(
        [](Platform platform, bool offline, bool, HalcyteAppEngine&, QObject*) -> std::shared_ptr<PlatformConfiguration> {
            return std::make_shared<TestConfiguration>(platform, offline);
        });
    std::shared_ptr<void> const factoryGone(nullptr,
                                            [](void*) { ManagementApp::setPlatformConfigurationFactory(nullptr); });
    ASSERT_TRUE(connectToSimulator());
    ASSERT_TRUE(createProjectOnSimulator(QStringLiteral("Gamma")));

    syncedPaths.clear();
    DurableFile::setSyncHook(&recordSyncedPath);
    std::shared_ptr<void> const hookGone(nullptr, [](void*) { DurableFile::setSyncHook(nullptr); });
    ASSERT_TRUE(requestProject(QStringLiteral("Gamma")));
    ASSERT_TRUE(reaches(State::ProjectSyncing))
        << State::stateName(m_app->state()) << " " << m_app->messages.join(QLatin1Char('\n')).toStdString();
    HalcyteProject const* const project = m_app->projectSession().currentProject();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->isReplica());
    EXPECT_TRUE(ProjectWorkingFolder::isInUse(project->workingFolder()));
    std::lock_guard<std::mutex> const lock(syncedPathsMutex);
    QStringList const workingFolderSyncs = syncedPaths.filter(project->getWorkingFolderParentPath());
    EXPECT_TRUE(workingFolderSyncs.isEmpty()) << workingFolderSyncs.join(QLatin1Char('\n')).toStdString();
}

// How a download or an export ends when it does not end whole.
TEST_F(RemoteIncomingFilesTest, ADownloadThatFailsMidwayEndsInConnectedWithItsMessage)
{
    // No step waits for the transfer time-out: each failure comes from the
    // processor or the disk, so the wait is one only a lost file reaches.
    ASSERT_TRUE(connectToSimulator());
    ASSERT_TRUE(createProjectOnSimulator(QStringLiteral("Beta")));
    QString const failed = QStringLiteral("Error: Failed to retrieve the project from the processor");

    // Another file's header ends the download as a failure.
    ASSERT_TRUE(command(QStringLiteral("file-mode stall 1024")));
    ASSERT_TRUE(requestProject(QStringLiteral("Beta")));
    ASSERT_TRUE(received(1024));
    ASSERT_TRUE(command(QStringLiteral("send file 5 100")));
    ASSERT_TRUE(messaged(failed));
    EXPECT_EQ(m_app->state(), State::Connected);
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_library.bytes.size() == 1; }));

    // The processor gives the download up after its first bytes: its
    // CANCEL_FILE_TRANSFER ends the receive and stops the transfer display.
    m_app->messages.clear();
    ASSERT_TRUE(command(QStringLiteral("file-mode stop 1024")));
    ASSERT_TRUE(requestProject(QStringLiteral("Beta")));
    ASSERT_TRUE(messaged(failed));
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(QvTest::processEventsUntil([] { return MainWindow::get()->fileTransferProgressHandler.isCancelled(); }));

    // A short write, as on a full disk.
    m_app->messages.clear();
    m_app->setState(State::WaitingForProjectFile);
    {
        FileSizeLimit const limit(1500);
        ASSERT_TRUE(limit.isActive());
        ASSERT_TRUE(command(QStringLiteral("send file 0 4000")));
        ASSERT_TRUE(messaged(failed));
    }
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_FALSE(m_app->incomingFiles().receiving());
    EXPECT_TRUE(m_app->isConnected());

    // A whole file that is no project: back to Connected, and the open
    // says why it refused the file (a box, shown once the open returned).
    m_app->messages.clear();
    m_app->setState(State::WaitingForProjectFile);
    QString refusal;
    ModalAnswer::next<QMessageBox>(
        [&](QMessageBox* box) {
            refusal = box->text();
            ModalAnswer::click(box, box->button(QMessageBox::Ok));
        },
        int(std::chrono::milliseconds(remoteStepLimit).count()));
    ASSERT_TRUE(command(QStringLiteral("send file 0 3000")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !refusal.isEmpty(); }, remoteStepLimit));
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("failed to load\nThe file is not a project file: it does not begin "
                                                "with the project file header.")))
        << refusal.toStdString();
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_FALSE(m_app->messages.contains(failed));
    EXPECT_FALSE(m_app->projectSession().isOpen());
}

// A full disk ends every kind of file the same way, whether the disk refuses
// a piece on the way or the last bytes at the end; a file larger than the
// writes' buffering is refused before its end.
TEST_F(RemoteIncomingFilesTest, AFullDiskEndsAFileWithTheFailureOfItsKind)
{
    ASSERT_TRUE(connectToSimulator());
    ASSERT_TRUE(createProjectOnSimulator(QStringLiteral("Beta")));
    leaveStatusFilesToTheTest();
    int statusFiles = 0;
    QObject::connect(m_app, &RemoteManagementApp::processorStatusFileReceived,
                     [&](QString const&, QString const&) { ++statusFiles; });
    struct Case
    {
        char const* what;
        int type;
        quint32 size;
        State::Id state;
        char const* message;
    };
    Case const cases[] = {
        {"a large project", 0, 200000, State::WaitingForProjectFile,
         "Error: Failed to retrieve the project from the processor"},
        {"a small status archive", 13, 4000, State::Connected, "Error: Unexpected file transfer ended"},
        {"a large status archive", 13, 200000, State::Connected, "Error: Unexpected file transfer ended"},
        {"a small pack", 5, 4000, State::Connected, "Error: Unexpected file transfer ended"},
    };
    quint32 const buffered = 64 * 1024;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_app->messages.clear();
        m_app->setState(c.state);
        {
            FileSizeLimit const limit(1500);
            ASSERT_TRUE(limit.isActive());
            ASSERT_TRUE(command(QStringLiteral("send file %1 %2").arg(c.type).arg(c.size)));
            ASSERT_TRUE(messaged(QString::fromLatin1(c.message))) << m_app->messages.join('\n').toStdString();
        }
        EXPECT_EQ(m_app->state(), State::Connected);
        EXPECT_FALSE(m_app->incomingFiles().receiving());
        EXPECT_TRUE(m_app->isConnected());
        if (c.size > buffered) {
            EXPECT_LT(m_app->incomingFiles().receivedByteCount(), buffered);
        }
    }
    EXPECT_EQ(statusFiles, 0);
    EXPECT_TRUE(m_library.bytes.empty());
    EXPECT_TRUE(QDir(m_app->incomingFiles().folder()->path()).entryList(QDir::Files).isEmpty());
}

// The user's cancel is passed on to the processor at the next piece.
TEST_F(RemoteIncomingFilesTest, CancellingADownloadSendsCancelFileTransfer)
{
    ASSERT_TRUE(connectToSimulator());
    ASSERT_TRUE(createProjectOnSimulator(QStringLiteral("Beta")));
    ASSERT_TRUE(command(QStringLiteral("file-mode stall 2048")));
    ASSERT_TRUE(requestProject(QStringLiteral("Beta")));
    ASSERT_TRUE(received(2048));
    EXPECT_EQ(simulatorReceived(6), 0);

    MainWindow::get()->fileTransferProgressHandler.cancel();
    ASSERT_TRUE(command(QStringLiteral("resume")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return simulatorReceived(6) == 1; }));
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->incomingFiles().receiving(); }));
    EXPECT_FALSE(m_app->transferTimerRunning());
    EXPECT_FALSE(m_app->projectSession().isOpen());
    EXPECT_TRUE(m_app->isConnected());
    // The user's own cancel is no error to report.
    EXPECT_TRUE(m_app->messages.isEmpty()) << m_app->messages.join(QLatin1Char('|')).toStdString();
}

// An export that stalls times out and stays connected; a download that
// stalls times out and disconnects.
TEST_F(RemoteIncomingFilesTest, EachTransferTimeOutShowsItsText)
{
    RemoteTimings timings = remoteClientScaledTimings();
    timings.transferMs = 400;
    ASSERT_TRUE(connectToSimulator(timings));

    m_app->setState(State::WaitingForExport);
    ASSERT_TRUE(command(QStringLiteral("file-mode stall 1024")));
    ASSERT_TRUE(command(QStringLiteral("send file 0 4000")));
    ASSERT_TRUE(messaged(QStringLiteral("Error: Export project timed out")));
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->isConnected());
    EXPECT_FALSE(m_app->transferTimerRunning());
    // The processor is told to stop, and the client stops taking the file:
    // the rest, should it come after all, is dropped without a word.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorReceived(6) == 1; }));
    EXPECT_FALSE(m_app->incomingFiles().receiving());
    ASSERT_TRUE(command(QStringLiteral("resume")));
    // A pack sent after it arrives after whatever was left of the export.
    ASSERT_TRUE(command(QStringLiteral("file-mode whole")));
    ASSERT_TRUE(command(QStringLiteral("send file 5 100")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_library.bytes.size() == 1; }));
    EXPECT_EQ(m_app->messages, QStringList{QStringLiteral("Error: Export project timed out")});
    EXPECT_EQ(m_app->state(), State::Connected);

    // A download that stalls times out and disconnects, with that one message.
    m_app->messages.clear();
    ASSERT_TRUE(createProjectOnSimulator(QStringLiteral("Beta")));
    ASSERT_TRUE(command(QStringLiteral("file-mode stall 1024")));
    ASSERT_TRUE(requestProject(QStringLiteral("Beta")));
    ASSERT_TRUE(messaged(QStringLiteral("Error: Download project timed out")));
    EXPECT_TRUE(reaches(State::Idle));
    EXPECT_FALSE(m_app->isConnected());
    EXPECT_EQ(m_app->messages, QStringList{QStringLiteral("Error: Download project timed out")});
    EXPECT_TRUE(QvTest::processEventsUntil([&] {
        return m_simulator.command(QStringLiteral("status")).contains(QStringLiteral("peer=0"));
    }));
}

// A pack or a status archive that arrives and ends while an export waits for
// its file leaves the export its time limit: a later "still preparing"
// notice keeps it, and the silence after it ends the export.
TEST_F(RemoteIncomingFilesTest, AnotherFileEndingWhileAnExportWaitsLeavesItsTimeLimit)
{
    ASSERT_TRUE(connectToSimulator());
    leaveStatusFilesToTheTest();
    int statusFiles = 0;
    QObject::connect(m_app, &RemoteManagementApp::processorStatusFileReceived,
                     [&](QString const&, QString const&) { ++statusFiles; });
    auto const handedOn = [&] { return statusFiles + int(m_library.bytes.size()); };
    QString const timedOut = QStringLiteral("Error: Export project timed out");
    for (char const* const file : {"send file 13 3000 status.zip", "send file 5 3000", "send file 14 3000 pack-id"}) {
        SCOPED_TRACE(file);
        m_app->messages.clear();
        // While the file comes, a time limit only a lost file reaches.
        m_app->setTimings(remoteClientScaledTimings());
        m_app->setState(State::WaitingForExport);
        m_app->startIncomingFileTimer();
        int const before = handedOn();
        ASSERT_TRUE(command(QString::fromLatin1(file)));
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return handedOn() == before + 1; }, remoteStepLimit));
        EXPECT_FALSE(m_app->incomingFiles().receiving());
        EXPECT_EQ(m_app->state(), State::WaitingForExport);
        ASSERT_TRUE(m_app->transferTimerRunning()) << "the waiting export kept its time limit";

        // The notice starts the limit again, now a short one that nothing
        // after it keeps alive.
        RemoteTimings shortLimit = remoteClientScaledTimings();
        shortLimit.transferMs = 400;
        m_app->setTimings(shortLimit);
        ASSERT_TRUE(command(QStringLiteral("send pending")));
        ASSERT_TRUE(messaged(timedOut));
        EXPECT_EQ(m_app->messages, QStringList{timedOut});
        EXPECT_EQ(m_app->state(), State::Connected);
        EXPECT_FALSE(m_app->transferTimerRunning());
        EXPECT_TRUE(m_app->isConnected());
    }
    EXPECT_EQ(statusFiles, 1);
    EXPECT_EQ(m_library.bytes.size(), 2u);
}

} // namespace RemoteIncomingFilesTestCases
