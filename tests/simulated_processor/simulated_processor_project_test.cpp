/*
 * Runs a simulator process and a client in this process against each other and checks project
 * creation, download, replication, save-as and refusal from both ends. Requests go out as packets
 * through the client, while the simulator's own state is read and changed through text commands,
 * so an edit made at one end can be confirmed at the other. The fixture holds the local database
 * and the folder it was unpacked into. A test connects first, then creates or opens a project, and
 * downloads it only when it needs a local copy. Whole objects are compared as hex text, so a
 * difference in another property also fails a check.
 */
#include "simulator_client.h"

#include <object_hex.h>
#include <simulated_processor_process.h>

#include <main/project/archive_meta_data.h>
#include <main/project/halcyte_project.h>
#include <main/project/project_database_declaration.h>
#include <main/project/project_file_format.h>

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/new_project_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/project_opened_packet.h>
#include <processor_comms/project_saved_packet.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/single_value_packet.h>

#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/project/project_properties.h>

#include <comm/comm.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/open_initialiser.h>

#include <process_events_until.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace SimulatedProcessorProjectTestCases {

// expectInserted reads the project name under this role from the first cell of an inserted row, so
// it has to match the role the simulator fills in.
constexpr int projectNameRole = Qt::UserRole + 1;

// The client's working folders, in the test's own folder.
class TestWorkingFolder : public HalcyteProject
{
public:
    explicit TestWorkingFolder(QString parent)
        : m_parent(std::move(parent))
    {
    }
    // downloadAndSync passes this path with a trailing slash already on it.
    QString getWorkingFolderParentPath() const override { return m_parent; }

private:
    QString m_parent;
};

// The database id a project file's header names.
QUuid headerId(QString const& path)
{
    // A file that cannot be opened and one shorter than a full header both give a null id. Two
    // unreadable files would therefore compare equal, which is why the save-as test checks that
    // the reported id is not null before comparing it with a header.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QUuid();
    QByteArray const header = file.read(Halcyte::projectHeaderSize);
    if (header.size() != Halcyte::projectHeaderSize)
        return QUuid();
    // The id is the 16 bytes at offsets 6 to 21 of the header, in RFC 4122 byte order.
    return QUuid::fromRfc4122(header.mid(6, 16));
}

// A simulator and a client built from the program's own code that downloads the
// simulator's open project, opens it as its own project database and keeps
// it in step through the replication module, as the remote client does.
class SimulatedProcessorProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Replication sends through the client's conduit, so it is started before a test can
        // attach a database.
        Comm::start(&m_client.comms().conduit());
    }

    void TearDown() override
    {
        // The order matters: closing the project makes Comm calls to detach the database, so Comm
        // must still be running, and Comm uses the client's conduit, so the client's comms stop
        // last.
        closeLocalProject();
        Comm::stop();
        m_client.comms().stop();
    }

    // Starts the simulator and connects as its client.
    void connectClient(QStringList const& options = {})
    {
        // A fatal assertion in a helper returns only from the helper. Tests wrap such calls in
        // ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_TRUE(m_simulator.start(options)) << m_simulator.errorText().toStdString();
        ASSERT_TRUE(m_client.connectTo(m_simulator.port(), m_simulator.heartbeatPort()));
        m_client.send(ConnectRequestPacket());
        std::unique_ptr<ConnectResponsePacket> const response = m_client.await<ConnectResponsePacket>();
        ASSERT_TRUE(response);
        ASSERT_EQ(response->result, 3);
        m_client.comms().setConnectedPeer(unsigned(m_client.socketId()), false);
        m_client.send(ProjectLibraryRequestPacket());
        // Takes the project list's initial edit out of the received packets. A later
        // expectInserted then sees the edit caused by its own test, and
        // RefusedRequestsChangeNothing can expect a count of zero.
        ASSERT_TRUE(m_client.await<SharedItemModelEditPacket>());
        ASSERT_TRUE(m_client.await<ProjectLibrarySentPacket>());
    }

    // NEW_PROJECT; the result of PROJECT_OPENED, -1 without one.
    int createProject(QString const& name)
    {
        NewProjectPacket create;
        create.data.name = name;
        m_client.send(create);
        std::unique_ptr<ProjectOpenedPacket> const opened = m_client.await<ProjectOpenedPacket>();
        if (!opened)
            return -1;
        // The name must come back exactly as sent, so this helper does not suit a name the
        // simulator alters, such as one with a file suffix. The check is not fatal, and the result
        // is still returned.
        EXPECT_EQ(opened->name, name);
        return opened->result;
    }

    // The next project-list edit: an insertion of one row, by name and row.
    void expectInserted(QString const& name, int row)
    {
        std::unique_ptr<SharedItemModelEditPacket> const edit = m_client.await<SharedItemModelEditPacket>();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->model, SharedItemModelEditPacket::ProjectList);
        EXPECT_EQ(edit->edit, SharedItemModelEditPacket::InsertRows);
        EXPECT_EQ(edit->row, row);
        // Fatal, because the next line indexes the first row.
        ASSERT_EQ(edit->rows.size(), 1u);
        EXPECT_EQ(edit->rows[0][0].at(quint32(projectNameRole)).toString(), name);
    }

    // Downloads the simulator's open project, opens it here, synchronises it
    // and says so (PROJECT_SYNCED).
    void downloadAndSync(QString const& name)
    {
        m_client.send(ProjectRequestPacket(QString()));
        // The download has no single closing packet that is awaited here. Events are processed
        // until the client holds file content, for at most 30 seconds.
        ASSERT_TRUE(QvTest::processEventsUntil([&]() { return !m_client.receivedFile().isEmpty(); },
                                               std::chrono::seconds(30)));
        QString const path = m_dir.filePath(name + QStringLiteral(".hfb"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_client.receivedFile());
        // Closing flushes the bytes to disk before the project is unpacked from the same path.
        file.close();

        m_folder = std::make_unique<TestWorkingFolder>(m_dir.filePath(QStringLiteral("working")) + QLatin1Char('/'));
        // The callback chooses Replace, so downloading a project of the same name twice in one
        // test does not keep the folder from the first download.
        ASSERT_EQ(m_folder->expandProjectToWorkingFolder(
                      path, [] { return ProjectWorkingFolder::Replace; }, nullptr),
                  0)
            << m_folder->lastError().toStdString();
        // Kept in a member because the database is initialised with a pointer into this vector,
        // and the storage must not end with this function.
        m_arrays = ProjectDatabaseDeclaration::arrays();
        m_db = Archive::initialiseDatabase(ProjectDatabaseDeclaration::declaration(), m_arrays.data(), Archive::NoId);
        Archive::setCurrentDatabase(m_db);
        Archive::OpenInitialiser opened;
        opened.path = m_folder->workingFolder() + QLatin1Char('/') + QLatin1String(Halcyte::archiveFolderName);
        opened.maxVersion = Halcyte::archiveVersion;
        Archive::openDatabase(opened, m_db);
        // openDatabase fills in the metadata. It is kept here because the initialiser is local,
        // and one test decodes it afterwards.
        m_userHeader = opened.metadata;
        EXPECT_EQ(Archive::getDatabaseUniqueId(m_db), headerId(path));
        // The database has to be attached before it can synchronise, and the simulator is told
        // only after the synchronisation succeeded. Waiting for synced=1 then ensures that a
        // test's next command or edit meets a simulator that has handled that message.
        attach();
        ASSERT_EQ(sync(), 0);
        m_client.send(ProjectSyncedPacket());
        ASSERT_TRUE(commandUntil(QStringLiteral("status"),
                                 QStringLiteral("ok peer=1 soft=0 waiting=0 project=%1 synced=1").arg(name)));
    }

    void attach()
    {
        Comm::addDatabase(m_db);
        // The change callback does nothing: the tests find remote edits by polling the database.
        Comm::connectDatabase(m_db, QVariant(), [](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent, QVariant) {});
        Comm::enableDatabaseRemoteEdits(m_db, true);
    }

    void detach()
    {
        // Undoes attach in reverse order. The database itself stays open, so a test can go on
        // using it, change its id and attach it again.
        Comm::enableDatabaseRemoteEdits(m_db, false);
        Comm::disconnectDatabase(m_db);
        Comm::removeDatabase(m_db);
    }

    // The client's synchronisation, run off the thread that carries the packets.
    int sync()
    {
        // Copied to a local so that the worker thread does not read the fixture's member.
        unsigned int const db = m_db;
        // The call blocks until the synchronisation ends, while the packets it waits for are
        // carried by events on this thread. Calling it directly here would stop those events, so
        // it runs on another thread and this one keeps processing them.
        std::future<Comm::SyncResult> result = std::async(std::launch::async, [db]() {
            return Comm::syncRemoteDatabaseBlocking(std::chrono::milliseconds(5000), QVariant(), db);
        });
        // A zero wait only asks whether the result is ready, so the poll never blocks event
        // processing. If the 30 seconds run out, -1 is returned, and the future's destructor still
        // waits for the worker to finish.
        if (!QvTest::processEventsUntil(
                [&]() { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                std::chrono::seconds(30)))
            return -1;
        return int(result.get());
    }

    void closeLocalProject()
    {
        // Makes the call harmless when no project was downloaded or when a test has already closed
        // it, since TearDown calls this every time.
        if (m_db == Archive::NoId)
            return;
        // Replication is ended before the database it refers to is closed. A test may have called
        // detach itself without attaching again, as the held save-as test does, so this can be a
        // second detach of the same database.
        detach();
        Archive::closeDatabase(m_db);
        Archive::cleanupDatabase(m_db);
        m_db = Archive::NoId;
        // Released last, after the database stored inside that folder has been closed.
        m_folder.reset();
    }

    // The client's project properties, or null.
    Archive::ConstObjectPtr<ProjectProperties> localProperties() const
    {
        return Archive::ConstObjectPtr<ProjectProperties>(
            Archive::get(Halcyte::projectPropertiesTag.getArrayId(), Halcyte::projectPropertiesTag.getObjId(), m_db));
    }

    // Commits the blackout fade time into the client's project properties.
    void commitFadeTime(quint8 tenths)
    {
        // The context is opened before the object is fetched for modification, and the edit takes
        // effect at commit. If the object is missing, the assertion returns before the commit.
        Archive::EditContext context(false, m_db);
        Archive::ObjectPtr<ProjectProperties> properties(Archive::getMod(
            Halcyte::projectPropertiesTag.getArrayId(), Halcyte::projectPropertiesTag.getObjId(), m_db));
        ASSERT_TRUE(properties);
        properties->blackoutFadeTime = tenths;
        context.commit();
    }

    static QString propertiesCommand(char const* verb)
    {
        // With the verb "get" this gives "get project", the array id and the object id, separated
        // by spaces. The verbs "put" and "await" need more, which callers append after a further
        // space.
        return QStringLiteral("%1 project %2 %3")
            .arg(QLatin1String(verb))
            .arg(Halcyte::projectPropertiesTag.getArrayId())
            .arg(Halcyte::projectPropertiesTag.getObjId());
    }

    // The reply to `get` of the client's project properties as they stand.
    QString localPropertiesReply() const
    {
        Archive::ConstObjectPtr<ProjectProperties> const properties = localProperties();
        // Built in the same form as the simulator's reply, "ok " followed by the hex, so the two
        // strings can be compared directly. Without the object the result is an empty string,
        // which no successful reply equals.
        return properties ? QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(properties.get())) : QString();
    }

    bool commandUntil(QString const& line, QString const& reply)
    {
        // The command is sent again on each poll, so it should be one that only reads, such as
        // "status" or "get".
        return QvTest::processEventsUntil([&]() { return m_simulator.command(line) == reply; });
    }

    // Puts a blackout fade time into the simulator's open project and
    // returns `get` of its project properties as they then stand.
    QString putFadeTime(quint8 tenths)
    {
        QString const current = m_simulator.command(propertiesCommand("get"));
        QString error;
        // mid(3) drops the leading "ok ", so "ok 0a1b" is decoded from "0a1b".
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(current.mid(3).toLatin1(), error);
        // Only borrows from the unique_ptr above, which has to stay alive until the hex has been
        // made. An object of another type gives null here and an empty string as the result.
        auto* const properties = dynamic_cast<ProjectProperties*>(object.get());
        if (!properties)
            return QString();
        properties->blackoutFadeTime = tenths;
        QString const hex = QString::fromLatin1(ObjectHex::toHex(properties));
        if (m_simulator.command(propertiesCommand("put") + QLatin1Char(' ') + hex) != QLatin1String("ok"))
            return QString();
        // Read back rather than assembled from the hex that was sent, so callers compare later
        // replies with what the simulator itself reported.
        return m_simulator.command(propertiesCommand("get"));
    }

    // OPEN_PROJECT; the result of PROJECT_OPENED, -1 without one.
    int openProject(QString const& name)
    {
        m_client.send(OpenProjectPacket(name));
        std::unique_ptr<ProjectOpenedPacket> const opened = m_client.await<ProjectOpenedPacket>();
        return opened ? opened->result : -1;
    }

    bool closeProject()
    {
        m_client.send(ProjectClosedPacket());
        // The acknowledgement is what lets a test read or replace the project's file straight
        // afterwards.
        return bool(m_client.await<ProjectClosedAckPacket>());
    }

    // Declared first and so destroyed last, which keeps the temporary folder in place until the
    // members using it are gone.
    QTemporaryDir m_dir;
    SimulatedProcessorProcess m_simulator;
    SimulatorClient m_client;
    std::unique_ptr<TestWorkingFolder> m_folder;
    std::vector<Archive::ArrayInitialiser> m_arrays;
    // NoId also means that no local project is open, which closeLocalProject relies on.
    unsigned int m_db = Archive::NoId;
    // The user header of the project last downloaded.
    QByteArray m_userHeader;
};

TEST_F(SimulatedProcessorProjectTest, ANewProjectIsReplicatedBothWaysAndKeptInItsFile)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Fresh")), 0);
    ASSERT_NO_FATAL_FAILURE(expectInserted(QStringLiteral("Fresh"), 0));
    EXPECT_TRUE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/Fresh.hfb")));
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Fresh")));
    Archive::ConstObjectPtr<ProjectProperties> const initial = localProperties();
    ASSERT_TRUE(initial) << "the new project's defaults";
    // A copy, so that changing it leaves the client's database alone. The value 37 can then reach
    // that database only through replication.
    ProjectProperties fromSimulator = *initial;
    // If the default were already 37, the wait below would succeed without anything having been
    // replicated.
    ASSERT_NE(fromSimulator.blackoutFadeTime, 37);

    // Put on the simulator: arrives in the client's copy.
    fromSimulator.blackoutFadeTime = 37;
    ASSERT_EQ(m_simulator.command(propertiesCommand("put") + QLatin1Char(' ')
                                  + QString::fromLatin1(ObjectHex::toHex(&fromSimulator))),
              QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&]() {
        // Looked up again at each poll, instead of through the handle taken earlier, so the
        // comparison is made with what the database holds now.
        Archive::ConstObjectPtr<ProjectProperties> const properties = localProperties();
        return properties && properties->blackoutFadeTime == 37;
    }));

    // Committed by the client: arrives on the simulator.
    ASSERT_NO_FATAL_FAILURE(commitFadeTime(11));
    // Taken after the commit, so it carries both the simulator's earlier edit and this one, and
    // the whole object has to match on the other side.
    QString const committed = localPropertiesReply();
    EXPECT_TRUE(commandUntil(propertiesCommand("get"), committed));

    // Closed: saved to its file, and no project database is left open.
    m_client.send(ProjectClosedPacket());
    ASSERT_TRUE(m_client.await<ProjectClosedAckPacket>());
    EXPECT_EQ(m_simulator.command(propertiesCommand("get")), QStringLiteral("error no project database is open"));
    EXPECT_EQ(m_simulator.command(QStringLiteral("status")),
              QStringLiteral("ok peer=1 soft=0 waiting=0 project=- synced=0"));

    // Opened again from the file, with the client's edit in it.
    m_client.send(OpenProjectPacket(QStringLiteral("Fresh")));
    std::unique_ptr<ProjectOpenedPacket> const reopened = m_client.await<ProjectOpenedPacket>();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->result, 0);
    EXPECT_EQ(m_simulator.command(propertiesCommand("get")), committed);
}

TEST_F(SimulatedProcessorProjectTest, AnEditConfirmedByTheProcessorSurvivesTheClientOpeningTheProjectAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Kept")), 0);
    ASSERT_NO_FATAL_FAILURE(expectInserted(QStringLiteral("Kept"), 0));
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Kept")));
    ASSERT_NO_FATAL_FAILURE(commitFadeTime(23));
    QString const committed = localPropertiesReply();
    ASSERT_TRUE(commandUntil(propertiesCommand("get"), committed));

    // The client lets its copy go and opens the project again: the processor
    // keeps it open and sends it as it stands.
    closeLocalProject();
    // The simulator was not told to close the project, so this request names the project it
    // already has open, and it must still answer with success.
    m_client.send(OpenProjectPacket(QStringLiteral("Kept")));
    std::unique_ptr<ProjectOpenedPacket> const reopened = m_client.await<ProjectOpenedPacket>();
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->result, 0);
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Kept")));

    // This copy came from the second download, so the value must have been in what the simulator
    // sent, not left over from the first local database.
    EXPECT_EQ(localPropertiesReply(), committed);
    EXPECT_EQ(m_simulator.command(propertiesCommand("get")), committed);
}

TEST_F(SimulatedProcessorProjectTest, AProjectOpenedAgainHoldsWhatItsFileHolds)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Other")), 0);
    // This test edits and reads through simulator commands alone, so it needs no local copy and
    // never calls downloadAndSync.
    QString const other = putFadeTime(7);
    ASSERT_TRUE(other.startsWith(QStringLiteral("ok "))) << other.toStdString();
    ASSERT_TRUE(closeProject());
    QFile otherFile(m_simulator.projectsFolder() + QStringLiteral("/Other.hfb"));
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    // Read after the close, so the bytes hold the fade time 7 that was put above. They later stand
    // in for another project's file.
    QByteArray const otherBytes = otherFile.readAll();

    struct Case {
        char const* name;
        bool editedBeforeClosing;
        bool fileReplacedWhileClosed;
    };
    // Each project starts with a fade time of 5. The second open must give 5 in the first case, 9
    // in the second and, in the third, the 7 from the other project's file. A simulator that
    // answered from a remembered copy instead of the file would give 5 in the third case.
    Case const cases[] = {
        {"unchanged", false, false},
        {"edited before it was closed", true, false},
        {"its file replaced while it was closed", false, true},
    };
    int index = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const name = QStringLiteral("Show%1").arg(++index);
        QString const path = m_simulator.projectsFolder() + QLatin1Char('/') + name + QStringLiteral(".hfb");
        ASSERT_EQ(createProject(name), 0);
        QString expected = putFadeTime(5);
        ASSERT_TRUE(closeProject());
        // Opened from its file, then closed and opened again.
        ASSERT_EQ(openProject(name), 0);
        // This first open and close matters: the simulator has now loaded the project from its
        // file once, so the later open tests whether it notices what changed since.
        ASSERT_EQ(m_simulator.command(propertiesCommand("get")), expected);
        if (c.editedBeforeClosing)
            expected = putFadeTime(9);
        ASSERT_TRUE(closeProject());
        if (c.fileReplacedWhileClosed) {
            // QSaveFile writes to a temporary file and puts it in place at commit, so the project
            // file is replaced as a whole.
            QSaveFile replacement(path);
            ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
            replacement.write(otherBytes);
            ASSERT_TRUE(replacement.commit());
            expected = other;
        }
        ASSERT_EQ(openProject(name), 0);
        EXPECT_EQ(m_simulator.command(propertiesCommand("get")), expected);
        ASSERT_TRUE(closeProject());
    }
}

TEST_F(SimulatedProcessorProjectTest, ANewProjectNamedAsAFileIsStoredOnceUnderItsNameWithTheCurrentVersion)
{
    // The create-project form names a remote project as a file.
    ASSERT_NO_FATAL_FAILURE(connectClient());
    // The packet is sent directly because createProject expects the same name back, while here
    // "Stage Two.hfb" must return as "Stage Two".
    NewProjectPacket create;
    create.data.name = QStringLiteral("Stage Two.hfb");
    m_client.send(create);
    std::unique_ptr<ProjectOpenedPacket> const opened = m_client.await<ProjectOpenedPacket>();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->result, 0);
    EXPECT_EQ(opened->name, QStringLiteral("Stage Two"));
    ASSERT_NO_FATAL_FAILURE(expectInserted(QStringLiteral("Stage Two"), 0));
    // Comparing the whole listing also rules out a second file or a doubled suffix, such as "Stage
    // Two.hfb.hfb".
    EXPECT_EQ(QDir(m_simulator.projectsFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Stage Two.hfb")});

    // Made seconds ago by this version, and its header says so.
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Stage Two")));
    ArchiveMetaData stored;
    QDataStream in(m_userHeader);
    in >> stored;
    EXPECT_EQ(stored.version, 1);
    EXPECT_EQ(SoftwareVersion::byteArrayFromVersion(stored.softwareVersion),
              SoftwareVersion::byteArrayFromVersion(SoftwareVersion::currentVersion));

    // The same name with the suffix again is the same project.
    create.data.name = QStringLiteral("stage two.HFB");
    m_client.send(create);
    std::unique_ptr<ProjectOpenedPacket> const again = m_client.await<ProjectOpenedPacket>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->result, 1);
}

TEST_F(SimulatedProcessorProjectTest, SaveAsGivesTheProjectANewIdentityAndReplicatesUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Fresh")), 0);
    ASSERT_NO_FATAL_FAILURE(expectInserted(QStringLiteral("Fresh"), 0));
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Fresh")));
    // Read now because the local id is changed later in this test, and the original file's header
    // is still compared with it.
    QUuid const original = Archive::getDatabaseUniqueId(m_db);

    // A name in use is refused.
    m_client.send(SaveProjectAsPacket(QStringLiteral("fresh")));
    std::unique_ptr<ProjectSavedPacket> saved = m_client.await<ProjectSavedPacket>();
    ASSERT_TRUE(saved);
    // Save-as results differ from those of opening: here 0 answers a name in use, 1 a request with
    // no project open, and 2 a completed save. For ProjectOpenedPacket, 0 is success.
    EXPECT_EQ(saved->result, 0);

    // The client takes its copy out of replication, then asks.
    detach();
    m_client.send(SaveProjectAsPacket(QStringLiteral("Encore")));
    saved = m_client.await<ProjectSavedPacket>();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->result, 2);
    EXPECT_EQ(saved->name, QStringLiteral("Encore"));
    EXPECT_FALSE(saved->uniqueId.isNull());
    EXPECT_NE(saved->uniqueId, original);
    ASSERT_NO_FATAL_FAILURE(expectInserted(QStringLiteral("Encore"), 0));
    EXPECT_EQ(headerId(m_simulator.projectsFolder() + QStringLiteral("/Encore.hfb")), saved->uniqueId);
    EXPECT_EQ(headerId(m_simulator.projectsFolder() + QStringLiteral("/Fresh.hfb")), original) << "the original stays";
    // The simulator has moved to the new project, but synced is back to 0 until the client
    // synchronises under the new id.
    EXPECT_EQ(m_simulator.command(QStringLiteral("status")),
              QStringLiteral("ok peer=1 soft=0 waiting=0 project=Encore synced=0"));

    // The client adopts the id, synchronises again and edits under it.
    Archive::mutateDatabaseUniqueId(saved->uniqueId, m_db);
    attach();
    ASSERT_EQ(sync(), 0);
    m_client.send(ProjectSyncedPacket());
    ASSERT_TRUE(commandUntil(QStringLiteral("status"),
                             QStringLiteral("ok peer=1 soft=0 waiting=0 project=Encore synced=1")));
    ASSERT_NO_FATAL_FAILURE(commitFadeTime(23));
    EXPECT_TRUE(commandUntil(propertiesCommand("get"), localPropertiesReply()));
}

// A held save-as answer: the project is saved and open under the new name at
// once, and the answer waits for the release.
TEST_F(SimulatedProcessorProjectTest, AHeldSaveAsAnswerComesOnlyOnRelease)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Fresh")), 0);
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Fresh")));
    ASSERT_EQ(m_simulator.command(QStringLiteral("hold save-as")), QStringLiteral("ok"));
    detach();
    m_client.send(SaveProjectAsPacket(QStringLiteral("Encore.hfb")));
    // No answer comes while it is held, so the status is polled to learn that the save has
    // happened.
    ASSERT_TRUE(commandUntil(QStringLiteral("status"),
                             QStringLiteral("ok peer=1 soft=0 waiting=0 project=Encore synced=0")));
    // A reply sent after the held one arrives, the held one does not.
    m_client.send(DateTimeRequestPacket());
    ASSERT_TRUE(m_client.await<DateTimePacket>());
    EXPECT_EQ(m_client.count(ProjectSavedPacket::TypeCode), 0);

    ASSERT_EQ(m_simulator.command(QStringLiteral("release save-as")), QStringLiteral("ok"));
    std::unique_ptr<ProjectSavedPacket> const saved = m_client.await<ProjectSavedPacket>();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->result, 2);
    EXPECT_EQ(saved->name, QStringLiteral("Encore"));
}

TEST_F(SimulatedProcessorProjectTest, RefusedRequestsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    // One unreadable file serves two cases: it is the damaged project to open, and its name is the
    // one in use when "SHOW" is requested, which shows that case is ignored.
    QFile damaged(m_simulator.projectsFolder() + QStringLiteral("/Show.hfb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a packed project");
    damaged.close();

    struct Case {
        char const* name;
        std::function<void(SimulatorClient&)> request;
        // Says which packet type the loop has to await for the case, as each type carries its own
        // result.
        ProcessorCommsPacket::Type answer;
    };
    Case const cases[] = {
        {"new project without a name",
         [](SimulatorClient& client) { client.send(NewProjectPacket()); }, ProjectOpenedPacket::TypeCode},
        {"new project leaving the folder",
         [](SimulatorClient& client) {
             NewProjectPacket create;
             // Joined to the projects folder, this name would give a file one level above it,
             // which the last check of the test looks for.
             create.data.name = QStringLiteral("../Escape");
             client.send(create);
         },
         ProjectOpenedPacket::TypeCode},
        {"new project of a name in use",
         [](SimulatorClient& client) {
             NewProjectPacket create;
             create.data.name = QStringLiteral("SHOW");
             client.send(create);
         },
         ProjectOpenedPacket::TypeCode},
        {"open a missing project",
         [](SimulatorClient& client) { client.send(OpenProjectPacket(QStringLiteral("Missing"))); },
         ProjectOpenedPacket::TypeCode},
        {"open a damaged project",
         [](SimulatorClient& client) { client.send(OpenProjectPacket(QStringLiteral("Show"))); },
         ProjectOpenedPacket::TypeCode},
        {"save as without an open project",
         [](SimulatorClient& client) { client.send(SaveProjectAsPacket(QStringLiteral("Other"))); },
         ProjectSavedPacket::TypeCode},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.request(m_client);
        if (c.answer == ProjectOpenedPacket::TypeCode) {
            std::unique_ptr<ProjectOpenedPacket> const opened = m_client.await<ProjectOpenedPacket>();
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->result, 1);
        } else {
            std::unique_ptr<ProjectSavedPacket> const saved = m_client.await<ProjectSavedPacket>();
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->result, 1);
            EXPECT_TRUE(saved->uniqueId.isNull());
        }
        // Checked after each request, so a refusal that left a project open is reported under the
        // case that caused it.
        EXPECT_EQ(m_simulator.command(QStringLiteral("status")),
                  QStringLiteral("ok peer=1 soft=0 waiting=0 project=- synced=0"));
    }
    EXPECT_EQ(m_client.count(SharedItemModelEditPacket::TypeCode), 0) << "the list is unchanged";
    EXPECT_EQ(QDir(m_simulator.projectsFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Show.hfb")});
    EXPECT_FALSE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/../Escape.hfb")));
}

TEST_F(SimulatedProcessorProjectTest, AProjectThatCannotOpenLeavesTheOpenOneOpen)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Fresh")), 0);
    // Kept to prove afterwards that the same database is answering, since the project name in the
    // status alone would not show that.
    QString const before = m_simulator.command(propertiesCommand("get"));
    ASSERT_TRUE(before.startsWith(QStringLiteral("ok "))) << before.toStdString();
    QFile damaged(m_simulator.projectsFolder() + QStringLiteral("/Show.hfb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a packed project");
    damaged.close();

    m_client.send(OpenProjectPacket(QStringLiteral("Show")));
    std::unique_ptr<ProjectOpenedPacket> const opened = m_client.await<ProjectOpenedPacket>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->result, 1);
    // The spaces on both sides make the name match as a whole, so "Fresh2" would not pass.
    EXPECT_TRUE(m_simulator.command(QStringLiteral("status")).contains(QStringLiteral(" project=Fresh ")));
    EXPECT_EQ(m_simulator.command(propertiesCommand("get")), before) << "its database is still the one answering";
}

TEST_F(SimulatedProcessorProjectTest, APlatformWithoutADefinitionMakesNoProjects)
{
    ASSERT_NO_FATAL_FAILURE(connectClient({QStringLiteral("--platform"), QStringLiteral("5")}));
    // The refusal must still carry the requested name, because createProject checks it.
    EXPECT_EQ(createProject(QStringLiteral("Fresh")), 1);
    EXPECT_FALSE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/Fresh.hfb")));
}

TEST_F(SimulatedProcessorProjectTest, AnAwaitIsAnsweredOnceTheObjectHoldsTheValueOrAtItsLimit)
{
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_EQ(createProject(QStringLiteral("Fresh")), 0);
    ASSERT_NO_FATAL_FAILURE(downloadAndSync(QStringLiteral("Fresh")));
    QString const current = localPropertiesReply();
    ASSERT_FALSE(current.isEmpty());
    ProjectProperties other = *localProperties();
    // Differs from the current value even at the top of the range, as 255 wraps to 0.
    other.blackoutFadeTime = quint8(other.blackoutFadeTime + 1);
    QString const properties = propertiesCommand("await");
    QString const otherHex = QString::fromLatin1(ObjectHex::toHex(&other));
    struct Case {
        char const* what;
        QString line;
        QString reply;
    };
    // An await takes the object's hex and a limit in milliseconds. The first case gives a long
    // limit but is already met, so it is answered with "ok". The second can only run out, because
    // nothing sets the other value until the commit further down. The limit 60000 is accepted and
    // 600001 is refused with the usage text.
    Case const cases[] = {
        {"met already", properties + QLatin1Char(' ') + current.mid(3) + QStringLiteral(" 60000"), QStringLiteral("ok")},
        {"never met", properties + QLatin1Char(' ') + otherHex + QStringLiteral(" 1"),
         QStringLiteral("error not reached within 1 ms")},
        {"no limit", properties + QLatin1Char(' ') + otherHex,
         QStringLiteral("error usage: await <session|project> <array> <id> <hex> <ms>")},
        {"a limit too long", properties + QLatin1Char(' ') + otherHex + QStringLiteral(" 600001"),
         QStringLiteral("error usage: await <session|project> <array> <id> <hex> <ms>")},
        {"no such database", QStringLiteral("await elsewhere 1 1 00 10"),
         QStringLiteral("error the database is session or project")},
    };
    for (Case const& c : cases)
        EXPECT_EQ(m_simulator.command(c.line), c.reply) << c.what;
    // The command after one that failed is answered as usual.
    EXPECT_EQ(m_simulator.command(propertiesCommand("get")), current);

    // Committed by the client while the await is on its way: answered once applied.
    commitFadeTime(quint8(other.blackoutFadeTime));
    QString const committed = localPropertiesReply();
    // Confirms that the client's object now has exactly the awaited bytes. Otherwise the await
    // below would run to its limit of a minute for a reason unrelated to replication.
    ASSERT_EQ(committed.mid(3), otherHex);
    EXPECT_EQ(m_simulator.command(properties + QLatin1Char(' ') + otherHex + QStringLiteral(" 60000")),
              QStringLiteral("ok"));
    EXPECT_EQ(m_simulator.command(propertiesCommand("get")), committed);
}

} // namespace SimulatedProcessorProjectTestCases
