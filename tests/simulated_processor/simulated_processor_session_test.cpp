#include "simulator_client.h"

#include <object_hex.h>
#include <simulated_processor_process.h>

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/alert_message_packet.h>
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/log_message_packet.h>
#include <processor_comms/log_sync_packet.h>
#include <processor_comms/notification_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/project_imported_packet.h>
#include <processor_comms/prompt_message_packet.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/string_list_packet.h>
#include <processor_comms/system_packets.h>

#include <halcyte_session_data/halcyte_session_database.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <comm/comm.h>

#include <gorvik_core/software_version.h>

#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <qt_printers.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFuture>

#include <gtest/gtest.h>

namespace {

constexpr unsigned int kSession = 65000;
constexpr unsigned int kSettingsArray = 3;

SessionNotificationsSettings settingsFor(QString const& address)
{
    SessionNotificationsSettings settings;
    EmailSettings recipient;
    recipient.smtpServer = QStringLiteral("mail.example.test");
    recipient.emailAddress = address;
    settings.data.emailSettings.push_back(recipient);
    return settings;
}

QString clientSettingsAddress()
{
    Archive::ConstObjectPtr<SessionNotificationsSettings> const settings = Archive::get(kSettingsArray, 0, kSession);
    if (!settings || settings->data.emailSettings.empty())
        return QString();
    return settings->data.emailSettings.front().emailAddress;
}

// One simulator, and a client built from the program's own code with the
// replication module running on its conduit.
class SimulatedProcessorSessionTest : public ::testing::Test
{
protected:
    void SetUp() override { Comm::start(&m_client.comms().conduit()); }

    void TearDown() override
    {
        if (m_session) {
            m_session->disableRemoteSync();
            m_session.reset();
        }
        Comm::stop();
        m_client.comms().stop();
    }

    void startSimulator(QStringList const& options = {})
    {
        ASSERT_TRUE(m_simulator.start(options)) << m_simulator.errorText().toStdString();
    }

    // CONNECT_REQUEST on a fresh connection; the result, or -1 without answer.
    static int requestConnection(SimulatorClient& client, quint16 port, quint16 heartbeatPort,
                                 QByteArray const& digest = QByteArray())
    {
        if (!client.connectTo(port, heartbeatPort))
            return -1;
        ConnectRequestPacket request;
        request.digest = digest;
        client.send(request);
        std::unique_ptr<ConnectResponsePacket> const response = client.await<ConnectResponsePacket>();
        return response ? response->result : -1;
    }

    // The client's connection sequence, from the connect request to the
    // firmware list, with the session database pulled on the way.
    void handshake()
    {
        ASSERT_EQ(requestConnection(m_client, m_simulator.port(), m_simulator.heartbeatPort()), 3);
        m_client.comms().setConnectedPeer(unsigned(m_client.socketId()), false);

        m_client.send(SessionDataRequestPacket());
        std::unique_ptr<SessionDataInfoPacket> const info = m_client.await<SessionDataInfoPacket>();
        ASSERT_TRUE(info);
        m_session = std::make_unique<HalcyteSessionDatabase>(info->value);
        m_session->enableRemoteSync();
        QFuture<int> pull = m_session->pullRemoteData();
        ASSERT_TRUE(QvTest::processEventsUntil([&]() { return pull.isFinished(); }, std::chrono::seconds(30)));
        ASSERT_EQ(HalcyteSessionDatabase::pullResult(pull), 0);

        LogSyncPacket request;
        m_client.send(request);
        std::unique_ptr<LogSyncPacket> const start = m_client.await<LogSyncPacket>();
        ASSERT_TRUE(start);
        ASSERT_EQ(start->phase, 1);
        for (quint32 i = 0; i < start->count; ++i) {
            std::unique_ptr<LogMessagePacket> const message = m_client.await<LogMessagePacket>();
            ASSERT_TRUE(message) << "log message " << i;
            m_log << message->text;
        }
        std::unique_ptr<LogSyncPacket> const end = m_client.await<LogSyncPacket>();
        ASSERT_TRUE(end);
        ASSERT_EQ(end->phase, 2);

        m_client.send(ProcessorPropertiesRequestPacket());
        m_properties = m_client.await<ProcessorPropertiesPacket>();
        ASSERT_TRUE(m_properties);
        m_client.send(ProcessorStatusRequestPacket());
        m_status = m_client.await<ProcessorStatusResponsePacket>();
        ASSERT_TRUE(m_status);
        m_client.send(DateTimeRequestPacket());
        ASSERT_TRUE(m_client.await<DateTimePacket>());
        m_client.send(ProjectLibraryRequestPacket());
        m_projects = m_client.await<SharedItemModelEditPacket>();
        ASSERT_TRUE(m_projects);
        ASSERT_TRUE(m_client.await<ProjectLibrarySentPacket>());
        m_client.send(ProcessorFirmwareLibraryRequestPacket());
        m_firmware = m_client.await<SharedItemModelEditPacket>();
        ASSERT_TRUE(m_firmware);
        ASSERT_TRUE(m_client.await<ProcessorFirmwareLibrarySentPacket>());
    }

    // Runs the command until its reply is `reply`.
    bool commandUntil(QString const& line, QString const& reply)
    {
        return QvTest::processEventsUntil([&]() { return m_simulator.command(line) == reply; });
    }

    SimulatedProcessorProcess m_simulator;
    SimulatorClient m_client;
    std::unique_ptr<HalcyteSessionDatabase> m_session;
    std::unique_ptr<ProcessorPropertiesPacket> m_properties;
    std::unique_ptr<ProcessorStatusResponsePacket> m_status;
    std::unique_ptr<SharedItemModelEditPacket> m_projects;
    std::unique_ptr<SharedItemModelEditPacket> m_firmware;
    QStringList m_log;
};

TEST_F(SimulatedProcessorSessionTest, TheHandshakeEndsInASynchronisedSession)
{
    startSimulator({QStringLiteral("--serial"), QStringLiteral("SIM42"), QStringLiteral("--user-name"),
                    QStringLiteral("Stage left"), QStringLiteral("--platform"), QStringLiteral("3")});
    QFile project(m_simulator.projectsFolder() + QStringLiteral("/Show.hfb"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("packed project");
    project.close();

    ASSERT_EQ(m_simulator.command(QStringLiteral("log 133 \"Lamp check\"")), QStringLiteral("ok"));

    handshake();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(m_log.contains(QStringLiteral("Lamp check"))) << m_log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Archive::get(1, 0, kSession)) << "the library object";
    EXPECT_TRUE(Archive::get(kSettingsArray, 0, kSession)) << "the settings object";
    EXPECT_EQ(m_properties->properties.userName, QStringLiteral("Stage left"));
    EXPECT_EQ(m_status->status.serialNumber.toString(), QStringLiteral("SIM42"));
    EXPECT_EQ(m_projects->model, SharedItemModelEditPacket::ProjectList);
    ASSERT_EQ(m_projects->rows.size(), 1u);
    EXPECT_EQ(m_projects->rows[0][0].at(quint32(Qt::UserRole + 1)).toString(), QStringLiteral("Show"));
    EXPECT_EQ(m_firmware->model, SharedItemModelEditPacket::FirmwareList);
    EXPECT_TRUE(m_firmware->rows.empty());
    EXPECT_EQ(m_simulator.command(QStringLiteral("status")), QStringLiteral("ok peer=1 soft=0 waiting=0 project=- synced=0"));

    m_client.send(ProcessorAtrributesRequestPacket());
    std::unique_ptr<ProcessorAtrributesResponsePacket> const attributes =
        m_client.await<ProcessorAtrributesResponsePacket>();
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(attributes->attributes.startsWith(QStringLiteral("(gateway=0),(heartbeat.tcpport=%1),(platform=3),")
                                                      .arg(m_simulator.heartbeatPort())))
        << attributes->attributes.toStdString();
    EXPECT_TRUE(attributes->attributes.endsWith(
        QStringLiteral("(serial=SIM42),(subnet=-256),(tcpport=%1),(username=Stage left),(version=%2)")
            .arg(m_simulator.port())
            .arg(SoftwareVersion::currentVersion.toString(false))))
        << attributes->attributes.toStdString();

    // Properties sent back are kept.
    ProcessorPropertiesPacket changed;
    changed.properties = m_properties->properties;
    changed.properties.userName = QStringLiteral("Stage right");
    m_client.send(changed);
    m_client.send(ProcessorPropertiesRequestPacket());
    std::unique_ptr<ProcessorPropertiesPacket> const again = m_client.await<ProcessorPropertiesPacket>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->properties.userName, QStringLiteral("Stage right"));
}

TEST_F(SimulatedProcessorSessionTest, SessionObjectsTravelBothWays)
{
    startSimulator();
    handshake();
    if (HasFatalFailure())
        return;

    // Put on the simulator: arrives in the client's copy.
    SessionNotificationsSettings const fromSimulator = settingsFor(QStringLiteral("simulator@example.test"));
    QString const put = QStringLiteral("put session 3 0 ") + QString::fromLatin1(ObjectHex::toHex(&fromSimulator));
    ASSERT_EQ(m_simulator.command(put), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&]() { return clientSettingsAddress() == QStringLiteral("simulator@example.test"); }));

    // Committed by the client: arrives on the simulator.
    SessionNotificationsSettings const fromClient = settingsFor(QStringLiteral("client@example.test"));
    {
        Archive::EditContext context(false, kSession);
        Archive::ObjectPtr<SessionNotificationsSettings> settings(Archive::getMod(kSettingsArray, 0, kSession));
        ASSERT_TRUE(settings);
        settings->data = fromClient.data;
        context.commit();
    }
    EXPECT_TRUE(commandUntil(QStringLiteral("get session 3 0"),
                             QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(&fromClient))));

    // Removed on the simulator: gone from the client's copy.
    ASSERT_EQ(m_simulator.command(QStringLiteral("remove session 3 0")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&]() { return !Archive::get(kSettingsArray, 0, kSession); }));
}

TEST_F(SimulatedProcessorSessionTest, ThePasswordDigestIsChecked)
{
    startSimulator({QStringLiteral("--password"), QStringLiteral("s3cret")});
    struct Case {
        char const* name;
        QByteArray digest;
        int result;
    };
    Case const cases[] = {
        {"no digest", QByteArray(), 1},
        {"wrong digest", QCryptographicHash::hash("guess", QCryptographicHash::Md5), 2},
        {"right digest", QCryptographicHash::hash("s3cret", QCryptographicHash::Md5), 3},
    };
    std::vector<std::unique_ptr<SimulatorClient>> clients;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        clients.push_back(std::make_unique<SimulatorClient>());
        EXPECT_EQ(requestConnection(*clients.back(), m_simulator.port(), m_simulator.heartbeatPort(), c.digest),
                  c.result);
    }
    // The connected client changes the password; checks follow the new one.
    SimulatorClient& connected = *clients.back();
    connected.comms().setConnectedPeer(unsigned(connected.socketId()), false);
    QByteArray const changed = QCryptographicHash::hash("n3w", QCryptographicHash::Md5);
    connected.send(SetProcessorAuthPacket(changed));
    struct Check {
        char const* name;
        QByteArray digest;
        bool valid;
    };
    Check const checks[] = {
        {"new password", changed, true},
        {"old password", cases[2].digest, false},
    };
    for (Check const& check : checks) {
        SCOPED_TRACE(check.name);
        connected.send(CheckAuthRequestPacket(check.digest));
        std::unique_ptr<CheckAuthResponsePacket> const answer = connected.await<CheckAuthResponsePacket>();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->value, check.valid);
    }
    EXPECT_TRUE(m_simulator.diagnostics().indexOf(QStringLiteral("s3cret")) < 0) << "the password is never printed";
}

TEST_F(SimulatedProcessorSessionTest, ASecondClientWaitsForTheFirstToGiveWay)
{
    startSimulator();
    struct Case {
        char const* name;
        bool firstRefuses;
        int secondResult;
    };
    Case const cases[] = {
        {"the first leaves", false, 3},
        {"the first refuses", true, 6},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorClient first;
        SimulatorClient second;
        ASSERT_EQ(requestConnection(first, m_simulator.port(), m_simulator.heartbeatPort()), 3);
        first.comms().setConnectedPeer(unsigned(first.socketId()), false);
        ASSERT_EQ(requestConnection(second, m_simulator.port(), m_simulator.heartbeatPort()), 0);
        std::unique_ptr<RemoteTakeControlRequestPacket> const takeOver = first.await<RemoteTakeControlRequestPacket>();
        ASSERT_TRUE(takeOver);
        EXPECT_EQ(takeOver->value, 0);
        if (c.firstRefuses)
            first.send(RemoteTakeControlResponsePacket(true));
        else
            first.send(DisconnectPacket());
        std::unique_ptr<ConnectResponsePacket> const response = second.await<ConnectResponsePacket>();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->result, c.secondResult);
        first.comms().stop();
        second.comms().stop();
        ASSERT_TRUE(commandUntil(QStringLiteral("status"), QStringLiteral("ok peer=0 soft=0 waiting=0 project=- synced=0")));
    }
}

TEST_F(SimulatedProcessorSessionTest, ControlledAnswersReachTheClient)
{
    startSimulator({QStringLiteral("--heartbeat-port"), QStringLiteral("main")});
    ASSERT_EQ(m_simulator.command(QStringLiteral("hold 2")), QStringLiteral("ok"));
    m_client.connectTo(m_simulator.port(), m_simulator.heartbeatPort());
    m_client.send(ConnectRequestPacket());
    // Accepted, but the answer waits.
    ASSERT_TRUE(commandUntil(QStringLiteral("status"), QStringLiteral("ok peer=1 soft=0 waiting=0 project=- synced=0")));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_client.count(ConnectResponsePacket::TypeCode), 0) << "held back";
    ASSERT_EQ(m_simulator.command(QStringLiteral("release 2")), QStringLiteral("ok"));
    std::unique_ptr<ConnectResponsePacket> const accepted = m_client.await<ConnectResponsePacket>();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->result, 3);
    m_client.comms().setConnectedPeer(unsigned(m_client.socketId()), false);

    // A delayed type comes after an answer asked for later.
    ASSERT_EQ(m_simulator.command(QStringLiteral("delay 151 1000")), QStringLiteral("ok"));
    m_client.send(DateTimeRequestPacket());
    m_client.send(ProcessorPropertiesRequestPacket());
    ASSERT_TRUE(m_client.await<ProcessorPropertiesPacket>());
    EXPECT_EQ(m_client.count(DateTimePacket::TypeCode), 0);
    EXPECT_TRUE(m_client.await<DateTimePacket>());

    struct Case {
        char const* command;
        ProcessorCommsPacket::Type type;
    };
    Case const cases[] = {
        {"send prompt \"Power\" \"Turn it off?\"", PromptMessagePacket::TypeCode},
        {"send notification 2 \"Fan slow\"", NotificationPacket::TypeCode},
        {"send alert Note \"Disk nearly full\"", AlertMessagePacket::TypeCode},
        {"send take-control 2", RemoteTakeControlRequestPacket::TypeCode},
        {"send cancel-take-control", CancelRemoteTakeControlPacket::TypeCode},
        {"send disconnect", DisconnectPacket::TypeCode},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(m_simulator.command(QString::fromUtf8(c.command)), QStringLiteral("ok"));
        EXPECT_TRUE(QvTest::processEventsUntil([&]() { return m_client.count(c.type) == 1; }));
    }
    std::unique_ptr<PromptMessagePacket> const prompt = m_client.await<PromptMessagePacket>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title, QStringLiteral("Power"));
    EXPECT_EQ(prompt->text, QStringLiteral("Turn it off?"));
}

TEST_F(SimulatedProcessorSessionTest, TheNextConnectGetsTheResultAskedFor)
{
    startSimulator();
    struct Case {
        char const* command;
        int result;
        quint32 hardwareStatus;
        char const* text;
    };
    Case const cases[] = {
        {"connect-result 8", 8, 0, ""},
        {"connect-result 4 2048", 4, 2048, nullptr},
        {"connect-result 3 Show", 3, 0, "Show"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(m_simulator.command(QString::fromLatin1(c.command)), QStringLiteral("ok"));
        SimulatorClient client;
        ASSERT_TRUE(client.connectTo(m_simulator.port(), m_simulator.heartbeatPort()));
        client.send(ConnectRequestPacket());
        std::unique_ptr<ConnectResponsePacket> const response = client.await<ConnectResponsePacket>();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->result, c.result);
        EXPECT_EQ(response->hardwareStatus, c.hardwareStatus);
        EXPECT_EQ(response->text, c.text ? QString::fromLatin1(c.text) : QString());
        client.send(DisconnectPacket());
        client.comms().stop();
        ASSERT_TRUE(commandUntil(QStringLiteral("status"), QStringLiteral("ok peer=0 soft=0 waiting=0 project=- synced=0")));
    }
}

TEST_F(SimulatedProcessorSessionTest, ASoftConnectionIsAcceptedAsSoft)
{
    startSimulator();
    ASSERT_TRUE(m_client.connectTo(m_simulator.port(), m_simulator.heartbeatPort()));
    ConnectRequestPacket request;
    request.soft = true;
    m_client.send(request);
    std::unique_ptr<ConnectResponsePacket> const response = m_client.await<ConnectResponsePacket>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result, 3);
    EXPECT_EQ(m_simulator.command(QStringLiteral("status")), QStringLiteral("ok peer=1 soft=1 waiting=0 project=- synced=0"));
}

TEST_F(SimulatedProcessorSessionTest, ARestartDropsTheClientAndListensAgain)
{
    startSimulator();
    ASSERT_EQ(requestConnection(m_client, m_simulator.port(), m_simulator.heartbeatPort()), 3);
    m_client.comms().setConnectedPeer(unsigned(m_client.socketId()), false);
    ASSERT_EQ(m_simulator.command(QStringLiteral("restart 200")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&]() { return m_client.disconnected(); }));
    // Back on the same ports once the delay has passed.
    std::unique_ptr<SimulatorClient> again;
    EXPECT_TRUE(QvTest::processEventsUntil([&]() {
        again = std::make_unique<SimulatorClient>();
        return requestConnection(*again, m_simulator.port(), m_simulator.heartbeatPort()) == 3;
    }));
}

TEST_F(SimulatedProcessorSessionTest, ASilentProcessorIsDroppedByTheClient)
{
    struct Case {
        char const* name;
        QStringList options;
        bool heartbeatConnection;
    };
    Case const cases[] = {
        {"heartbeat port", {}, true},
        {"hand-over on the main port", {QStringLiteral("--heartbeat-port"), QStringLiteral("main")}, true},
        {"heartbeat on the main connection", {}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedProcessorProcess simulator;
        ASSERT_TRUE(simulator.start(c.options));
        SimulatorClient client;
        client.comms().setHeartbeatInterval(100);
        ASSERT_EQ(requestConnection(client, simulator.port(), c.heartbeatConnection ? simulator.heartbeatPort() : 0), 3);
        client.comms().setConnectedPeer(unsigned(client.socketId()), false);
        ASSERT_EQ(simulator.command(QStringLiteral("heartbeat off")), QStringLiteral("ok"));
        EXPECT_TRUE(QvTest::processEventsUntil([&]() { return client.disconnected(); }));
    }
}

TEST_F(SimulatedProcessorSessionTest, ProjectsAndFirmwareAreFilesInTheFolder)
{
    startSimulator();
    QByteArray const packed("a packed project, byte for byte");
    QFile project(m_simulator.projectsFolder() + QStringLiteral("/Show.hfb"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(packed);
    project.close();
    handshake();
    if (HasFatalFailure())
        return;

    // Import: the file arrives, the list grows.
    QTemporaryDir source;
    QString const imported = source.filePath(QStringLiteral("Tour.hfb"));
    QFile file(imported);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'p'));
    file.close();
    ASSERT_TRUE(m_client.comms().sendFile(unsigned(m_client.socketId()), FileType::Project, imported, QByteArray(), nullptr));
    std::unique_ptr<ProjectImportedPacket> const importedReply = m_client.await<ProjectImportedPacket>();
    ASSERT_TRUE(importedReply);
    EXPECT_EQ(importedReply->result, 2);
    std::unique_ptr<SharedItemModelEditPacket> edit = m_client.await<SharedItemModelEditPacket>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->edit, SharedItemModelEditPacket::InsertRows);
    EXPECT_EQ(edit->row, 1);
    EXPECT_EQ(m_simulator.command(QStringLiteral("sha256 Tour.hfb")),
              QStringLiteral("ok ") + QString::fromLatin1(QCryptographicHash::hash(QByteArray(5000, 'p'),
                                                                                    QCryptographicHash::Sha256).toHex()));

    // Delete: the list shrinks.
    m_client.send(DeleteProjectsPacket(QStringList{QStringLiteral("Show")}));
    edit = m_client.await<SharedItemModelEditPacket>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->edit, SharedItemModelEditPacket::RemoveRows);
    EXPECT_EQ(edit->row, 0);
    EXPECT_FALSE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/Show.hfb")));

    // Firmware kept when asked: stored, acknowledged and listed.
    QString const image = source.filePath(QStringLiteral("w6_3.6.0.fw"));
    QFile firmware(image);
    ASSERT_TRUE(firmware.open(QIODevice::WriteOnly));
    firmware.write(QByteArray(3000, 'f'));
    firmware.close();
    ASSERT_TRUE(m_client.comms().sendFile(unsigned(m_client.socketId()), FileType::ProcessorFirmware, image,
                                          QByteArray(1, '\1'), nullptr));
    std::unique_ptr<FirmwareImportedPacket> const stored = m_client.await<FirmwareImportedPacket>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, 0);
    edit = m_client.await<SharedItemModelEditPacket>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->model, SharedItemModelEditPacket::FirmwareList);
    EXPECT_TRUE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/firmware/w6_3.6.0.fw")));
}

} // namespace
