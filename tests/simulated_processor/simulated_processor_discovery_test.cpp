/*
 * Runs a simulated processor as a program of its own and drives the remote communications against
 * it: the processor is found by SLP or by a direct-connect entry, connected to with a password
 * digest, then asked to check passwords or for its clock. The simulator is started first, since
 * its ports go into the settings of the communications. Answers reach the delegate while
 * processEventsUntil runs the event loop, and the tests watch the delegate's fields and the model
 * of discovered processors. The communications are a process-wide instance, so TearDown removes
 * them after each test.
 */
#include <simulated_processor_process.h>

#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/direct_connect/direct_connect_service.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_atrributes_response_packet.h>
#include <processor_comms/processor_comms_delegate.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/remote_processor_comms.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/slp/found_services_event.h>

#include <os/socket.h>

#include "process_events_until.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace SimulatedProcessorDiscoveryTestCases {

// Requests carry this digest of the UTF-8 text, while the simulator is given the plain text on its
// command line.
QByteArray digestOf(QString const& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
}

// The application's part for these tests: it records what the connection
// layer hands on, reports a direct-connect processor's attributes answer as a
// found service, and forgets a processor whose connection went.
class DiscoveryDelegate : public ProcessorCommsDelegate
{
public:
    struct Received {
        unsigned int socketId;
        ProcessorCommsPacket::Type type;
    };
    std::vector<Received> received;
    // -1 until an answer comes; 3 is the value the tests take as accepted.
    int connectResult = -1;
    // Invalid until the first DateTimePacket, which lets the tests wait with isValid().
    QDateTime lastTime;

    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override
    {
        received.push_back({socketId, packet->packetType()});
        auto* const comms = static_cast<RemoteProcessorComms*>(ProcessorComms::instance());
        switch (packet->packetType()) {
        case ProcessorAtrributesResponsePacket::TypeCode: {
            auto const& answer = static_cast<ProcessorAtrributesResponsePacket const&>(*packet);
            SLPService const service = DirectConnect::serviceFromAttributes(
                comms->getSocket(int(socketId)).getRemoteAddress(), answer.getAttributes());
            // Posted rather than handled on the spot, so the service is taken up from the event
            // loop after this handler has returned. The event must come from new, since Qt deletes
            // it once delivered.
            QCoreApplication::postEvent(comms, new FoundServicesEvent({service}));
            break;
        }
        case ConnectResponsePacket::TypeCode:
            connectResult = static_cast<ConnectResponsePacket const&>(*packet).result;
            break;
        case DateTimePacket::TypeCode:
            lastTime = static_cast<DateTimePacket const&>(*packet).value;
            break;
        default:
            break;
        }
    }
    // No test here transfers a file, so the file handlers are stubs.
    bool handleIncomingFile(FileType, QString const&, unsigned int, QByteArray const&) override { return false; }
    bool handleIncomingFileData(char const*, unsigned int) override { return false; }
    void handleIncomingFileComplete(bool) override {}
    void handlePeerDisconnect(unsigned int socketId) override
    {
        auto* const comms = static_cast<RemoteProcessorComms*>(ProcessorComms::instance());
        // The model is reached through the instance, so a disconnect reported while there is none
        // is passed over.
        if (comms)
            comms->discoveredProcessors()->removeProcessor(socketId);
    }
};

// A simulated processor and the process-wide remote communications, with
// SLP pointed at the simulator's loopback answers (or at nobody).
class SimulatedProcessorDiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override { ProcessorProperties::create(); }

    void TearDown() override
    {
        // The communications go before the properties, the reverse of the order in which they were
        // made. They hold a pointer to m_delegate and a callback into the fixture; both are still
        // there, as members are destroyed after TearDown.
        RemoteProcessorComms::cleanup();
        ProcessorProperties::cleanup();
    }

    void startSimulator(QStringList const& options)
    {
        // The tests recognise the simulator by this identity: simulatorKey() asks for platform 2
        // and serial SIM7, and version 3.4.1 is expected as 3, 4, 1, 0.
        ASSERT_TRUE(m_simulator.start(options + QStringList{QStringLiteral("--serial"), QStringLiteral("SIM7"),
                                                            QStringLiteral("--platform"), QStringLiteral("2"),
                                                            QStringLiteral("--version"), QStringLiteral("3.4.1"),
                                                            QStringLiteral("--user-name"), QStringLiteral("Stage"),
                                                            QStringLiteral("--password"), QStringLiteral("secret")}))
            << m_simulator.errorText().toStdString();
    }

    // slpTarget/slpPort: where the searches go; a port where nobody answers when 0.
    void startComms(QString const& slpTarget, quint16 slpPort, DirectConnect::Entries const& entries = {})
    {
        if (slpPort == 0) {
            // The socket takes a free port and holds it without being read, so searches sent there
            // get no answer and the port does not go to another program meanwhile.
            m_silentSlp.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
            slpPort = m_silentSlp.localPort();
        }
        QFile conf(m_dir.filePath(QStringLiteral("slp.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("net.slp.port = %1\nnet.slp.targets = %2\nnet.slp.multicastTimeouts = 500,500\n")
                       .arg(slpPort)
                       .arg(slpTarget)
                       .toUtf8());
        // Closed before the communications are given the file name, so that the text has left
        // QFile's buffer.
        conf.close();
        RemoteProcessorComms::Options options;
        options.slpPropertyFile = conf.fileName();
        options.directConnectFile = m_dir.filePath(QStringLiteral("direct.json"));
        options.authenticationTimeoutMs = 2000;
        options.pollIntervalMs = 20;
        // Time as the model sees it stands still unless seenAgain() moves it, so lastSeen can be
        // compared exactly.
        options.seenClock = [this]() { return m_seenNow; };
        // Discovery is held back so that the direct-connect entries are in place before start() is
        // called.
        options.startDiscovery = false;
        RemoteProcessorComms::initialise(&m_delegate, options);
        comms().directConnectModel()->setEntries(entries);
        comms().start();
    }

    RemoteProcessorComms& comms() { return *static_cast<RemoteProcessorComms*>(ProcessorComms::instance()); }
    DiscoveredProcessorsModel& model() { return *comms().discoveredProcessors(); }
    unsigned int simulatorKey() { return model().key(2, QStringLiteral("SIM7")); }

    bool found()
    {
        return QvTest::processEventsUntil([&]() { return simulatorKey() != DiscoveredProcessorsModel::NoKey; },
                                          std::chrono::seconds(20));
    }

    // Runs one more round and waits until it has seen the simulator.
    bool seenAgain()
    {
        // Moved before the search, so that lastSeen can equal m_seenNow only through this round
        // and not through an earlier one.
        m_seenNow += 1000;
        comms().findServices();
        return QvTest::processEventsUntil(
            [&]() {
                // Looked up afresh on each pass, as events may change the model; null when the
                // processor is not there.
                DiscoveredProcessor const* const p = model().getProcessor(simulatorKey());
                return p && p->properties.lastSeen == m_seenNow;
            },
            std::chrono::seconds(20));
    }

    // CONNECT_REQUEST on the discovered main connection; the peer when accepted.
    int connectToSimulator(QByteArray const& digest)
    {
        unsigned int const key = simulatorKey();
        ConnectRequestPacket request;
        request.digest = digest;
        // Cleared first so that an earlier answer does not end the wait. If no answer comes within
        // 20 seconds, -1 is returned.
        m_delegate.connectResult = -1;
        comms().sendPacket(key, &request, ProcessorComms::packetTimeoutMs);
        QvTest::processEventsUntil([&]() { return m_delegate.connectResult != -1; }, std::chrono::seconds(20));
        // The answer alone does not choose the peer on this side. This call does, and requests
        // sent to SocketIds::ConnectedPeer depend on it.
        if (m_delegate.connectResult == 3)
            comms().setConnectedPeer(key, false);
        return m_delegate.connectResult;
    }

    QTemporaryDir m_dir;
    QUdpSocket m_silentSlp;
    SimulatedProcessorProcess m_simulator;
    DiscoveryDelegate m_delegate;
    qint64 m_seenNow = 1000000;
};

TEST_F(SimulatedProcessorDiscoveryTest, FoundBySlpConnectedWithHeartbeatAndRecordedOnce)
{
    startSimulator({QStringLiteral("--slp-address"), QStringLiteral("127.0.0.6")});
    startComms(QStringLiteral("127.0.0.6"), m_simulator.slpPort());
    ASSERT_TRUE(found());
    unsigned int const key = simulatorKey();
    // A copy, since the model's own object may change while later rounds process events.
    DiscoveredProcessor const processor = *model().getProcessor(key);
    EXPECT_EQ(processor.address, NetAddress(0x7F000001, m_simulator.port()));
    EXPECT_EQ(processor.url, QStringLiteral("service:processor.quorvel://127.0.0.1"));
    EXPECT_EQ(processor.expiry, -1);
    EXPECT_EQ(processor.properties.version, SoftwareVersion(3, 4, 1, 0));
    EXPECT_EQ(processor.properties.userName, QStringLiteral("Stage"));
    // The heartbeat connection is not part of this count and is checked apart.
    EXPECT_EQ(comms().connectionCount(), 1);
    EXPECT_TRUE(comms().heartbeatConnectionExists(int(key)));

    ASSERT_TRUE(seenAgain());
    ASSERT_TRUE(seenAgain());
    EXPECT_EQ(model().processors().size(), 1u);
    EXPECT_EQ(simulatorKey(), key);
    EXPECT_EQ(comms().connectionCount(), 1);

    // The discovered connection is the one the user connects through.
    ASSERT_EQ(connectToSimulator(digestOf(QStringLiteral("secret"))), 3);
    // The reply starts with ok peer=1, so the second word is the peer as the simulator sees it;
    // the checks below give this side's view.
    EXPECT_EQ(m_simulator.command(QStringLiteral("status")).section(QLatin1Char(' '), 1, 1), QStringLiteral("peer=1"));
    EXPECT_EQ(comms().connectedSerial(), QStringLiteral("SIM7"));
    EXPECT_EQ(comms().connectedPlatform(), 2);
    EXPECT_EQ(comms().connectedProcessorIdentity(), QStringLiteral("Stage (SIM7)"));
}

TEST_F(SimulatedProcessorDiscoveryTest, FoundByDirectConnectProbeAndAttributes)
{
    startSimulator({});
    DirectConnect::Entries entries;
    // The SLP searches go to a port where nobody answers, so this entry is what leads to the
    // simulator.
    entries.push_back({QStringLiteral("Stage"), 0x7F000001, m_simulator.port()});
    startComms(QStringLiteral("127.0.0.1"), 0, entries);
    ASSERT_TRUE(found());
    unsigned int const key = simulatorKey();
    DiscoveredProcessor const processor = *model().getProcessor(key);
    EXPECT_EQ(processor.url, QStringLiteral("service:processor.quorvel.direct://127.0.0.1:%1").arg(m_simulator.port()));
    EXPECT_EQ(processor.address, NetAddress(0x7F000001, m_simulator.port()));
    // The heartbeat connection went to the main port, which hands it over.
    EXPECT_TRUE(comms().heartbeatConnectionExists(int(key)));
    // The probe and the processor's own main connection.
    EXPECT_EQ(comms().connectionCount(), 2);
    int attributeAnswers = 0;
    for (auto const& r : m_delegate.received)
        attributeAnswers += r.type == ProcessorAtrributesResponsePacket::TypeCode ? 1 : 0;
    EXPECT_EQ(attributeAnswers, 1);

    ASSERT_TRUE(seenAgain());
    EXPECT_EQ(model().processors().size(), 1u);
    EXPECT_EQ(simulatorKey(), key);
    // Still two: another round uses the connections that are there instead of opening more.
    EXPECT_EQ(comms().connectionCount(), 2);
    ASSERT_EQ(connectToSimulator(digestOf(QStringLiteral("secret"))), 3);
}

TEST_F(SimulatedProcessorDiscoveryTest, AuthenticationCheckAndTimeOut)
{
    startSimulator({QStringLiteral("--slp-address"), QStringLiteral("127.0.0.6")});
    startComms(QStringLiteral("127.0.0.6"), m_simulator.slpPort());
    ASSERT_TRUE(found());
    // Before connecting there is nobody to ask.
    EXPECT_FALSE(ProcessorProperties::get()->checkAuthentication(digestOf(QStringLiteral("secret"))));
    ASSERT_EQ(connectToSimulator(digestOf(QStringLiteral("secret"))), 3);

    struct Case {
        char const* password;
        bool accepted;
    };
    // A change of case, an empty text and a trailing blank each give a different digest, so they
    // must be refused.
    Case const cases[] = {{"secret", true}, {"Secret", false}, {"", false}, {"secret ", false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(ProcessorProperties::get()->checkAuthentication(digestOf(QLatin1String(c.password))), c.accepted);
    }

    // No answer in time: refused, and the late answer is not taken for the next check.
    ASSERT_EQ(m_simulator.command(QStringLiteral("hold 150")), QStringLiteral("ok"));
    // Gives up after the 2000 ms set in startComms, as the simulator is keeping the answer back.
    EXPECT_FALSE(comms().checkAuthentication(digestOf(QStringLiteral("secret"))));
    ASSERT_EQ(m_simulator.command(QStringLiteral("release 150")), QStringLiteral("ok"));
    // The late answer comes before the processor's next reply and is dropped.
    DateTimeRequestPacket const request;
    // Serves as a marker: once its reply has set lastTime, the late answer that came before it has
    // been dealt with.
    ASSERT_TRUE(comms().sendPacket(unsigned(SocketIds::ConnectedPeer), &request, ProcessorComms::packetTimeoutMs));
    ASSERT_TRUE(QvTest::processEventsUntil([&]() { return m_delegate.lastTime.isValid(); }, std::chrono::seconds(20)));
    for (auto const& r : m_delegate.received)
        EXPECT_NE(r.type, CheckAuthResponsePacket::TypeCode);
    // The late answer was for the right password. Asking with a wrong one first shows that it was
    // not kept, as it would turn this refusal into a pass.
    EXPECT_FALSE(comms().checkAuthentication(digestOf(QStringLiteral("wrong"))));
    EXPECT_TRUE(comms().checkAuthentication(digestOf(QStringLiteral("secret"))));
}

TEST_F(SimulatedProcessorDiscoveryTest, ProcessorClockFromThePeer)
{
    startSimulator({QStringLiteral("--slp-address"), QStringLiteral("127.0.0.6")});
    startComms(QStringLiteral("127.0.0.6"), m_simulator.slpPort());
    ASSERT_TRUE(found());
    ASSERT_EQ(connectToSimulator(digestOf(QStringLiteral("secret"))), 3);

    QDateTime const set(QDate(2031, 2, 3), QTime(4, 5, 6), Qt::UTC);
    comms().setDateTime(set);
    // Time runs on while the test works, so a difference of up to 5 seconds either way is
    // accepted.
    EXPECT_LE(qAbs(comms().currentDateTime().secsTo(set)), 5);

    // The processor keeps the time it was given and reports it back.
    DateTimeRequestPacket const request;
    ASSERT_TRUE(comms().sendPacket(unsigned(SocketIds::ConnectedPeer), &request, ProcessorComms::packetTimeoutMs));
    ASSERT_TRUE(QvTest::processEventsUntil([&]() { return m_delegate.lastTime.isValid(); }, std::chrono::seconds(20)));
    EXPECT_LE(qAbs(m_delegate.lastTime.secsTo(set)), 5);
    EXPECT_LE(qAbs(comms().currentDateTime().secsTo(m_delegate.lastTime)), 5);

    // A new peer's clock is unknown until it tells: the local clock stands in.
    comms().setConnectedPeer(unsigned(SocketIds::NoConnection), false);
    EXPECT_LE(qAbs(comms().currentDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

} // namespace SimulatedProcessorDiscoveryTestCases
