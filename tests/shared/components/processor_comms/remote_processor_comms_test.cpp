/*
 * Drives a RemoteProcessorComms against real loopback sockets, with the test playing the
 * processors at the far end. Discovery results are handed in as events, connections are either
 * opened by the manager or adopted through addConnection, and the packets that arrive at the raw
 * ends or at the recording delegate are compared with what is expected. The fixture owns both
 * clocks and keeps time-outs short, so expiry and clock arithmetic are tested without waiting.
 * Much of the work happens in the event loop, so tests pump until a condition holds before they
 * check the outcome.
 */
#include "loopback.h"

#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/remote_processor_comms.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/slp/found_services_event.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace RemoteProcessorCommsTestCases {

using Types = std::vector<ProcessorCommsPacket::Type>;

// A listener whose accept queue is full drops further connection requests,
// so that a connect to it stays in progress. Not every system lets the queue
// fill; stuck says whether this one did.
struct FullListener
{
    Socket socket;
    // Kept open until the destructor, because a filler that closed early could give its place in
    // the queue back.
    std::vector<Socket> fillers;
    bool stuck = false;

    explicit FullListener(unsigned int bindIp)
    {
        socket.create(1, Socket::ReuseAddress);
        socket.bind(NetAddress(bindIp, 0));
        socket.listen(1);
        // Stops at the first connect that hangs, as the queue is full from then on. If 16 tries
        // all go through, stuck stays false and the tests that need a hanging connect skip
        // themselves.
        for (int i = 0; i < 16 && !stuck; ++i) {
            Socket filler;
            filler.create(1, Socket::NonBlocking);
            // Goes to the loopback address even when the listener is bound to 0, which means every
            // address and is not one to connect to.
            int const result = filler.connect(NetAddress(loopbackIp, port()));
            // A result of 0 means the non-blocking connect is still under way. Only then is it
            // given 200 ms, and it counts as stuck if it is not connected by the end of them.
            stuck = result == 0 && filler.isConnected(200) == 0;
            fillers.push_back(filler);
        }
    }
    ~FullListener()
    {
        for (Socket& s : fillers)
            s.close();
        socket.close();
    }
    // The destructor closes the sockets, so a copy would close them a second time.
    FullListener(FullListener const&) = delete;
    FullListener& operator=(FullListener const&) = delete;

    unsigned short port() const { return socket.getAddress().getPort(); }
};

// A remote connection manager whose SLP searches go to a loopback port where
// nobody answers, with its clocks in the test's hands and short waits.
class RemoteProcessorCommsTest : public ::testing::Test
{
protected:
    RemoteProcessorCommsTest()
    {
        // Port 0 lets the system pick a free one. The socket has to be bound before the file is
        // written, since its port goes into the file, and it is never read, so searches get no
        // answer.
        m_silentSlp.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QFile conf(m_dir.filePath(QStringLiteral("slp.conf")));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("net.slp.port = %1\nnet.slp.targets = 127.0.0.1\n"
                                  "net.slp.multicastTimeouts = 50\nnet.slp.datagramTimeouts = 50\n")
                       .arg(m_silentSlp.localPort())
                       .toUtf8());
        // Closing writes out what is still buffered. The manager is given this file's path right
        // after.
        conf.close();
        m_comms = std::make_unique<RemoteProcessorComms>(&m_delegate, testOptions());
        // Far longer than any test waits. A heartbeat in between would upset the tests that
        // compare the exact list of packet types received.
        m_comms->setHeartbeatInterval(600000);
    }

    RemoteProcessorComms::Options testOptions()
    {
        RemoteProcessorComms::Options options;
        options.slpPropertyFile = m_dir.filePath(QStringLiteral("slp.conf"));
        options.directConnectFile = m_dir.filePath(QStringLiteral("direct.json"));
        options.pollIntervalMs = 20;
        options.authenticationTimeoutMs = 200;
        options.connectTimeoutMs = 300;
        // Both clocks read the fixture's members at each call, so a test moves time forward by
        // adding to m_seenNow or m_now.
        options.seenClock = [this]() { return m_seenNow; };
        options.currentClock = [this]() { return m_now; };
        // The manager then learns of processors only through deliver or findServices, unless a
        // test starts discovery itself.
        options.startDiscovery = false;
        return options;
    }

    // Stopped while the delegate and the temporary directory still exist.
    ~RemoteProcessorCommsTest() override { m_comms->stop(); }

    // The manager made again with other options (the entries file stays).
    void remake(RemoteProcessorComms::Options const& options)
    {
        // The new manager is built before the assignment destroys the old one, so both exist for a
        // moment and the old one has to be at rest by then. References taken from the old manager,
        // such as its models, end with it.
        m_comms->stop();
        m_comms = std::make_unique<RemoteProcessorComms>(&m_delegate, options);
        m_comms->setHeartbeatInterval(600000);
    }

    // Entries on count loopback addresses from 127.0.0.2 on, all on one port.
    static DirectConnect::Entries loopbackEntries(int count, quint16 port)
    {
        DirectConnect::Entries entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({QStringLiteral("L%1").arg(i), loopbackIp + 1 + quint32(i), port});
        return entries;
    }

    // Listening on every address (loopback ones included), so that each
    // entry of loopbackEntries is a distinct one that answers.
    static bool listenOnEveryAddress(Socket& socket)
    {
        // The port is left to the system too, so callers read it back from the socket's address.
        return socket.create(1, Socket::ReuseAddress) && socket.bind(NetAddress(0, 0))
               && socket.listen(Socket::DefaultBacklog);
    }

    // Asks the manager each time, so it stays right after remake.
    DiscoveredProcessorsModel& model() { return *m_comms->discoveredProcessors(); }

    // Builds the attribute text, such as (serial=P1),(version=3.2), and has the attribute class
    // parse it, so the tests go through the same parsing as text in that form from elsewhere.
    // Values must not contain brackets or commas, as nothing is escaped here.
    static SLPService service(QString const& url, std::map<QString, QString> const& attributes)
    {
        SLPService found;
        found.url = url;
        QStringList entries;
        for (auto const& attribute : attributes)
            entries << QStringLiteral("(%1=%2)").arg(attribute.first, attribute.second);
        found.attributes.fromString(entries.join(QLatin1Char(',')));
        return found;
    }

    // A processor on the listener's port, version 3.2 (no heartbeat required).
    SLPService processorOnListener(QString const& serial, QString const& userName = QString())
    {
        std::map<QString, QString> attributes{{QStringLiteral("version"), QStringLiteral("3.2")},
                                              {QStringLiteral("serial"), serial},
                                              {QStringLiteral("platform"), QStringLiteral("2")},
                                              {QStringLiteral("tcpport"), QString::number(m_listener.port())}};
        // Without a name the attribute is left out altogether, not sent empty. The name change
        // test uses this to take a name away.
        if (!userName.isEmpty())
            attributes[QStringLiteral("username")] = userName;
        return service(QStringLiteral("service:processor.quorvel://127.0.0.1"), attributes);
    }

    // Handled at once, as the posted event of a discovery pass would be.
    void deliver(std::list<SLPService> const& services)
    {
        FoundServicesEvent event(services);
        // sendEvent returns only after the event is handled, so the event can live on the stack
        // and tests can check the model on the next line.
        QCoreApplication::sendEvent(m_comms.get(), &event);
    }

    // The processor end of the connection that discovery just opened.
    std::unique_ptr<RawPeer> acceptDiscovered() { return std::make_unique<RawPeer>(m_listener.accept()); }

    // A connection adopted directly, its far end driven by the test.
    struct Link {
        int id = -1;
        std::unique_ptr<RawPeer> raw;
    };
    // Makes a connected pair over a listener that lasts only for the inner block: the far end goes
    // to the test and the accepted end to the manager. No discovery takes part, so the model has
    // no record for such a connection.
    Link link()
    {
        Link made;
        Socket accepted;
        {
            LoopbackListener listener;
            made.raw = std::make_unique<RawPeer>(connectTo(listener.port()));
            accepted = listener.accept();
        }
        // The socket id is what setConnectedPeer and the delegate's records use to name the
        // connection.
        made.id = accepted.getSocketId();
        m_comms->addConnection(accepted);
        return made;
    }

    // Returns everything received up to the wanted type, not just that packet, so comparing the
    // result also shows that nothing came before it. When the wait runs out it returns what there
    // is, and the caller's comparison fails.
    static Types receiveUntil(RawPeer& peer, ProcessorCommsPacket::Type last)
    {
        Types all;
        pumpUntil([&]() {
            for (auto type : peer.poll())
                all.push_back(type);
            // Looked at only after a whole batch is taken in. If another packet arrived right
            // behind the wanted one, the wait goes on and the extra packet shows up in the result.
            return !all.empty() && all.back() == last;
        });
        return all;
    }

    QTemporaryDir m_dir;
    QUdpSocket m_silentSlp;
    LoopbackListener m_listener;
    RecordingDelegate m_delegate;
    qint64 m_seenNow = 1000000;
    qint64 m_now = 0;
    // Declared last and so destroyed first, while the delegate it points to and the members its
    // clocks read are still there.
    std::unique_ptr<RemoteProcessorComms> m_comms;
};

TEST_F(RemoteProcessorCommsTest, WithoutPeerAnswersDefaultsAndSendsNothing)
{
    // An open connection that was not made the peer, which must not be used in the peer's place.
    Link other = link();
    EXPECT_EQ(m_comms->connectedPlatform(), 7);
    EXPECT_TRUE(m_comms->connectedSerial().isEmpty());
    EXPECT_TRUE(m_comms->connectedUserName().isEmpty());
    EXPECT_TRUE(m_comms->connectedProcessorIdentity().isEmpty());
    EXPECT_TRUE(m_comms->connectedNetworkProperties() == DiscoveredProcessor::NetworkProperties());
    EXPECT_FALSE(m_comms->checkAuthentication(QByteArray(16, 'x')));
    EXPECT_FALSE(m_comms->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC)));
    // With no processor time known the answer is the local time. The minute of tolerance covers
    // the time between the two readings.
    EXPECT_LT(qAbs(m_comms->currentDateTime().secsTo(QDateTime::currentDateTime())), 60);
    // Gives anything queued for sending a chance to go out before the far end is found empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.raw->poll().empty());
}

TEST_F(RemoteProcessorCommsTest, NewProcessorIsConnectedAndRecordedOnce)
{
    struct {
        int n = 0;
        int count() const { return n; }
    } added;
    // Counts additions only, so that the later update of the same processor must leave the number
    // at 1.
    QObject::connect(&model(), &DiscoveredProcessorsModel::processorAdded, [&added]() { ++added.n; });
    std::map<QString, QString> const requiresHeartbeat{
        {QStringLiteral("version"), QStringLiteral("3.3")},
        {QStringLiteral("serial"), QStringLiteral("NOHB")},
        {QStringLiteral("tcpport"), QString::number(m_listener.port())}};
    // The first service claims version 3.3 but names no heartbeat port, so it is passed over. The
    // other two are the same processor found twice in one pass.
    deliver({service(QStringLiteral("service:processor.quorvel://127.0.0.1"), requiresHeartbeat),
             processorOnListener(QStringLiteral("P1"), QStringLiteral("Stage")),
             processorOnListener(QStringLiteral("P1"), QStringLiteral("Stage"))});
    ASSERT_EQ(added.count(), 1);
    std::unique_ptr<RawPeer> const processor = acceptDiscovered();
    ASSERT_TRUE(processor->socket.isValid());
    // A wait of 0 only looks whether a connection is pending. The same goes for the other checks
    // of this kind below.
    EXPECT_NE(m_listener.socket.isAcceptReady(0), 1) << "a second connection was opened";

    // A processor is looked up by platform and serial together. The key found is also the socket
    // id of its connection, which is why it is passed to getSocket further down.
    unsigned int const key = model().key(2, QStringLiteral("P1"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    DiscoveredProcessor const* const recorded = model().getProcessor(key);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->address, NetAddress(loopbackIp, m_listener.port()));
    EXPECT_EQ(recorded->url, QStringLiteral("service:processor.quorvel://127.0.0.1"));
    EXPECT_EQ(recorded->properties.userName, QStringLiteral("Stage"));
    EXPECT_EQ(recorded->properties.lastSeen, m_seenNow);
    EXPECT_EQ(recorded->properties.network.ipAddress, loopbackIp);
    EXPECT_EQ(m_comms->getSocket(int(key)).getRemoteAddress(), recorded->address);
    EXPECT_EQ(m_comms->connectionCount(), 1);
    // Version 3.2 without a heartbeat port: the heartbeat runs on the main connection.
    EXPECT_TRUE(m_comms->findPairingIdBySocketId(int(key)).isNull());
    // This service named no platform, so it is looked up under 7, the value that connectedPlatform
    // also gives when there is no peer.
    EXPECT_EQ(model().key(7, QStringLiteral("NOHB")), DiscoveredProcessorsModel::NoKey);

    // Seen again later: updated, not added.
    m_seenNow += 5000;
    deliver({processorOnListener(QStringLiteral("P1"), QStringLiteral("Stage left"))});
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(model().userName(key), QStringLiteral("Stage left"));
    EXPECT_EQ(model().getProcessor(key)->properties.lastSeen, m_seenNow);
    EXPECT_EQ(m_comms->connectionCount(), 1);

    // Not seen for too long: purged at the end of a pass.
    m_seenNow += DiscoveredProcessorsModel::ExpiryMs + 1;
    // Even a pass that found nothing purges. The clock stands one past the expiry time since the
    // last sighting, so the record has to go.
    deliver({});
    EXPECT_EQ(model().getProcessor(key), nullptr);
}

TEST_F(RemoteProcessorCommsTest, HeartbeatConnectionIsPairedWithTheMainOne)
{
    // The heartbeat has a port of its own, so the two connections can be told apart by the
    // listener they arrive at.
    LoopbackListener heartbeatListener;
    std::map<QString, QString> const attributes{
        {QStringLiteral("version"), QStringLiteral("3.4")},
        {QStringLiteral("serial"), QStringLiteral("HB1")},
        {QStringLiteral("platform"), QStringLiteral("1")},
        {QStringLiteral("tcpport"), QString::number(m_listener.port())},
        {QStringLiteral("heartbeat.tcpport"), QString::number(heartbeatListener.port())}};
    deliver({service(QStringLiteral("service:processor.quorvel://127.0.0.1"), attributes)});
    unsigned int const key = model().key(1, QStringLiteral("HB1"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    QUuid const pairingId = m_comms->findPairingIdBySocketId(int(key));
    EXPECT_FALSE(pairingId.isNull());

    RawPeer main(m_listener.accept());
    RawPeer heartbeat(heartbeatListener.accept());
    ASSERT_TRUE(main.socket.isValid());
    ASSERT_TRUE(heartbeat.socket.isValid());
    EXPECT_EQ(receiveUntil(main, RemoteIdPacket::TypeCode), Types{RemoteIdPacket::TypeCode});
    // The order counts: the heartbeat connection first sends the packet that marks it as one, and
    // then the remote id that the main connection sends alone.
    EXPECT_EQ(receiveUntil(heartbeat, RemoteIdPacket::TypeCode),
              (Types{HeartbeatCommsIdPacket::TypeCode, RemoteIdPacket::TypeCode}));
    EXPECT_TRUE(m_comms->heartbeatConnectionExists(int(key)));
}

TEST_F(RemoteProcessorCommsTest, UnansweredConnectIsBoundedAndLeavesNothingRecorded)
{
    FullListener const full(loopbackIp);
    if (!full.stuck)
        GTEST_SKIP() << "this system completes every loopback connect";
    std::map<QString, QString> const attributes{
        {QStringLiteral("version"), QStringLiteral("3.2")},
        {QStringLiteral("serial"), QStringLiteral("SLOW")},
        {QStringLiteral("tcpport"), QString::number(full.port())}};
    // deliver returns only when the event is handled, so this clock covers the whole connection
    // attempt.
    QElapsedTimer clock;
    clock.start();
    deliver({service(QStringLiteral("service:processor.quorvel://127.0.0.1"), attributes)});
    // Bounded by the connect time-out (300 ms here), not the system's minutes.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(model().key(7, QStringLiteral("SLOW")), DiscoveredProcessorsModel::NoKey);
    // The attempt that was given up must not stay behind as a connection either.
    EXPECT_EQ(m_comms->connectionCount(), 0);
}

TEST_F(RemoteProcessorCommsTest, PeerNameChangeIsSignalledOnlyForThePeer)
{
    LoopbackListener second;
    deliver({processorOnListener(QStringLiteral("P1"), QStringLiteral("Stage"))});
    SLPService other = processorOnListener(QStringLiteral("P2"), QStringLiteral("Booth"));
    // Replaces the port that processorOnListener filled in, so that P2 has an address different
    // from P1's and gets its own connection.
    other.attributes.setAttribute(QStringLiteral("tcpport"), int(second.port()));
    deliver({other});
    unsigned int const peer = model().key(2, QStringLiteral("P1"));
    unsigned int const notPeer = model().key(2, QStringLiteral("P2"));
    ASSERT_NE(peer, DiscoveredProcessorsModel::NoKey);
    ASSERT_NE(notPeer, DiscoveredProcessorsModel::NoKey);
    m_comms->setConnectedPeer(peer, false);
    EXPECT_EQ(m_comms->connectedUserName(), QStringLiteral("Stage"));
    EXPECT_EQ(m_comms->connectedSerial(), QStringLiteral("P1"));
    EXPECT_EQ(m_comms->connectedPlatform(), 2);
    EXPECT_EQ(m_comms->connectedProcessorIdentity(), QStringLiteral("Stage (P1)"));
    EXPECT_EQ(m_comms->connectedNetworkProperties().ipAddress, loopbackIp);

    // Set up after the peer is chosen, so it counts only what the deliveries below cause.
    QSignalSpy renamed(m_comms.get(), &RemoteProcessorComms::connectedProcessorNameChanged);
    SLPService unnamedOther = processorOnListener(QStringLiteral("P2"));
    deliver({unnamedOther});
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_TRUE(model().userName(notPeer).isEmpty());
    // The peer seen again under the same name is no change. Only the next delivery, without a
    // name, gives a signal, and it carries the empty name.
    deliver({processorOnListener(QStringLiteral("P1"), QStringLiteral("Stage"))});
    EXPECT_EQ(renamed.count(), 0);
    deliver({processorOnListener(QStringLiteral("P1"))});
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.front().front().toString(), QString());
    EXPECT_TRUE(m_comms->connectedUserName().isEmpty());
}

TEST_F(RemoteProcessorCommsTest, AuthenticationAnswerCountsFromThePeerOnly)
{
    Link peer = link();
    Link stranger = link();
    m_comms->setConnectedPeer(unsigned(peer.id), false);

    // Another processor's answer neither passes nor ends the check.
    ASSERT_TRUE(stranger.raw->send(CheckAuthResponsePacket(true)));
    EXPECT_FALSE(m_comms->checkAuthentication(QByteArray(16, 'a')));
    // The request did go to the peer. Reading it here also clears the way for the answers that
    // follow.
    EXPECT_EQ(receiveUntil(*peer.raw, CheckAuthRequestPacket::TypeCode), Types{CheckAuthRequestPacket::TypeCode});

    // The answer is sent before the check starts and still counts, because no events are handled
    // in between and it waits unread in the socket. Pumping between these two lines would drop it,
    // as the end of this test shows.
    ASSERT_TRUE(peer.raw->send(CheckAuthResponsePacket(true)));
    EXPECT_TRUE(m_comms->checkAuthentication(QByteArray(16, 'a')));
    ASSERT_TRUE(peer.raw->send(CheckAuthResponsePacket(false)));
    EXPECT_FALSE(m_comms->checkAuthentication(QByteArray(16, 'b')));

    // An answer that comes when no check runs is dropped, not handed on
    // (the packet behind it is, so the answer was read).
    ASSERT_TRUE(peer.raw->send(CheckAuthResponsePacket(true)));
    ASSERT_TRUE(peer.raw->send(ProcessorAtrributesRequestPacket()));
    // Packets of one connection arrive in order, so once the second packet has been handed on, the
    // answer before it has been dealt with.
    ASSERT_TRUE(pumpUntil([&]() { return !m_delegate.packets().empty(); }));
    for (auto const& received : m_delegate.packets())
        EXPECT_EQ(received.type, ProcessorAtrributesRequestPacket::TypeCode);
}

TEST_F(RemoteProcessorCommsTest, ProcessorClockFollowsThePeer)
{
    Link peer = link();
    Link stranger = link();
    m_comms->setConnectedPeer(unsigned(peer.id), false);
    QDateTime const received(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

    // The stranger's time is dropped; the packet behind it shows it was read.
    ASSERT_TRUE(stranger.raw->send(DateTimePacket(received.addDays(3))));
    ASSERT_TRUE(stranger.raw->send(ProcessorAtrributesRequestPacket()));
    ASSERT_TRUE(peer.raw->send(DateTimePacket(received)));
    // Two packets are due, the stranger's request and the peer's time. A third, the stranger's
    // time, would be caught by the loop below.
    ASSERT_TRUE(pumpUntil([&]() { return m_delegate.packets().size() >= 2; }));
    for (auto const& handed : m_delegate.packets()) {
        if (handed.type == DateTimePacket::TypeCode) {
            EXPECT_EQ(handed.socketId, unsigned(peer.id));
        }
    }

    // The clock runs in milliseconds and the result in whole seconds: 2500 ms give 2 seconds, and
    // 2999 ms after the next step still give 2, so the rest is cut off and not rounded.
    m_now += 2500;
    EXPECT_EQ(m_comms->currentDateTime(), received.addSecs(2));
    m_now += 499;
    EXPECT_EQ(m_comms->currentDateTime(), received.addSecs(2));

    QDateTime const set(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    // Setting the time sends it to the peer and also makes it the new starting point, counted from
    // the present m_now. The 2999 ms that ran before do not count, so 61000 ms later the clock is
    // exactly 61 seconds on.
    EXPECT_TRUE(m_comms->setDateTime(set));
    EXPECT_EQ(receiveUntil(*peer.raw, DateTimePacket::TypeCode), Types{DateTimePacket::TypeCode});
    m_now += 61000;
    EXPECT_EQ(m_comms->currentDateTime(), set.addSecs(61));

    // Another peer: its clock is unknown until it tells.
    m_comms->setConnectedPeer(unsigned(stranger.id), false);
    EXPECT_LT(qAbs(m_comms->currentDateTime().secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(RemoteProcessorCommsTest, DirectConnectEntriesAreProbedOnceEach)
{
    // Opened only to get a port number and closed at once, which leaves a port where connects are
    // refused.
    LoopbackListener unreachable;
    quint16 const closed = unreachable.port();
    unreachable.socket.close();
    DirectConnect::Entries entries;
    entries.push_back({QStringLiteral("A"), loopbackIp, m_listener.port()});
    // Same address and port under another name: one probe has to serve both entries.
    entries.push_back({QStringLiteral("A again"), loopbackIp, m_listener.port()});
    entries.push_back({QStringLiteral("Gone"), loopbackIp, closed});
    m_comms->directConnectModel()->setEntries(entries);

    m_comms->findServices();
    RawPeer probe(m_listener.accept());
    ASSERT_TRUE(probe.socket.isValid());
    EXPECT_EQ(receiveUntil(probe, ProcessorAtrributesRequestPacket::TypeCode),
              Types{ProcessorAtrributesRequestPacket::TypeCode});
    // Zero only when the failed entry is settled too, so the counts below are final for this
    // round.
    ASSERT_TRUE(pumpUntil([&]() { return m_comms->pendingConnectionCount() == 0; }));
    EXPECT_NE(m_listener.socket.isAcceptReady(0), 1) << "one address was probed twice";
    EXPECT_EQ(m_comms->connectionCount(), 1);
    // Probes are not processors: nothing is recorded until one answers.
    EXPECT_EQ(model().processors().size(), 0u);

    // The next round asks the open connection again (once per entry) and
    // retries the failed entry.
    m_comms->findServices();
    Types asked;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : probe.poll())
            asked.push_back(type);
        // Waits for two requests and no longer. The comparison below then fails if a third came in
        // the same batch.
        return asked.size() >= 2;
    }));
    EXPECT_EQ(asked, (Types{ProcessorAtrributesRequestPacket::TypeCode, ProcessorAtrributesRequestPacket::TypeCode}));
    ASSERT_TRUE(pumpUntil([&]() { return m_comms->pendingConnectionCount() == 0; }));
    EXPECT_EQ(m_comms->connectionCount(), 1);
    EXPECT_NE(m_listener.socket.isAcceptReady(0), 1);
}

// A long list is probed a few at a time, so that it cannot use up the
// process's descriptors, and every entry gets its turn.
TEST_F(RemoteProcessorCommsTest, ALongDirectConnectListIsProbedABoundedNumberAtATime)
{
    Socket anyLoopback;
    ASSERT_TRUE(listenOnEveryAddress(anyLoopback));
    RemoteProcessorComms::Options options = testOptions();
    options.maxOpenProbes = 4;
    // The bound is an option given at construction, so the manager has to be made again before the
    // entries are set on its model.
    remake(options);
    int const count = 40;
    m_comms->directConnectModel()->setEntries(loopbackEntries(count, anyLoopback.getAddress().getPort()));

    m_comms->findServices();
    // Taken right after the call, before any event is handled, as probes may already be open by
    // now.
    int mostOpen = m_comms->openProbeCount();
    // With 40 entries and a bound of 4, more than 32 must still be pending, so the call cannot
    // have worked through the list in one go.
    EXPECT_GT(m_comms->pendingConnectionCount(), count - 2 * options.maxOpenProbes);
    // Samples the open probes at each step of the wait, so a moment above the bound between two
    // samples would go unnoticed.
    EXPECT_TRUE(pumpUntil([&]() {
        mostOpen = std::max(mostOpen, m_comms->openProbeCount());
        return m_comms->pendingConnectionCount() == 0;
    }));
    EXPECT_LE(mostOpen, options.maxOpenProbes);
    EXPECT_GT(mostOpen, 0);
    // Every entry was reached, the last ones too.
    EXPECT_EQ(m_comms->connectionCount(), count);
    anyLoopback.close();
}

// A list longer than the probed bound (kept whole from a version without
// it) is probed only as far as the bound, so that answering processors
// cannot use up the descriptors.
TEST_F(RemoteProcessorCommsTest, OnlyTheFirstEntriesOfALongListAreProbed)
{
    Socket anyLoopback;
    ASSERT_TRUE(listenOnEveryAddress(anyLoopback));
    RemoteProcessorComms::Options options = testOptions();
    // Compares the default before it is lowered for this test: a full list as the model allows it
    // is probed to its end.
    EXPECT_EQ(options.maxProbedEntries, DirectConnect::MaximumEntries);
    options.maxProbedEntries = 6;
    remake(options);
    m_comms->directConnectModel()->setEntries(loopbackEntries(15, anyLoopback.getAddress().getPort()));

    // The second round has to stay with the same six entries. If it went on to the next ones, the
    // number of connections would grow to 12.
    for (int round = 0; round < 2; ++round) {
        m_comms->findServices();
        EXPECT_LE(m_comms->pendingConnectionCount(), options.maxProbedEntries);
        ASSERT_TRUE(pumpUntil([&]() { return m_comms->pendingConnectionCount() == 0; }));
        EXPECT_EQ(m_comms->connectionCount(), options.maxProbedEntries);
    }
    // The bound limits probing only, and the list itself keeps all its entries.
    EXPECT_EQ(m_comms->directConnectModel()->rowCount(), 15);
    anyLoopback.close();
}

// Addresses where nothing answers are given up after a few polls: they do
// not keep the turns from the entries listed behind them.
TEST_F(RemoteProcessorCommsTest, UnansweredProbesGiveWayToTheEntriesBehindThem)
{
    // Listening on every loopback address, so that each entry is a distinct one.
    FullListener const full(0);
    if (!full.stuck)
        GTEST_SKIP() << "this system completes every loopback connect";
    RemoteProcessorComms::Options options = testOptions();
    // Three silent entries compete for two turns, so the fourth gets one only when silent probes
    // are dropped. Each may last for two polls, which come every 20 ms in these options.
    options.maxOpenProbes = 2;
    options.probePollLimit = 2;
    remake(options);
    DirectConnect::Entries entries = loopbackEntries(3, full.port());
    entries.push_back({QStringLiteral("Answers"), loopbackIp, m_listener.port()});
    m_comms->directConnectModel()->setEntries(entries);

    m_comms->findServices();
    // Both turns are taken by silent entries at this point.
    EXPECT_EQ(m_comms->openProbeCount(), 2);
    ASSERT_TRUE(pumpUntil([&]() { return m_listener.socket.isAcceptReady(0) == 1; }))
        << "the entry behind the unanswered ones was never probed";
    RawPeer probe(m_listener.accept());
    ASSERT_TRUE(probe.socket.isValid());
    EXPECT_EQ(receiveUntil(probe, ProcessorAtrributesRequestPacket::TypeCode),
              Types{ProcessorAtrributesRequestPacket::TypeCode});
    EXPECT_TRUE(pumpUntil([&]() { return m_comms->pendingConnectionCount() == 0; }));
    // The probes that were given up leave no connection behind, so only the answering entry
    // counts.
    EXPECT_EQ(m_comms->connectionCount(), 1);
}

TEST_F(RemoteProcessorCommsTest, StopEndsDiscoveryAndRefreshThenDoesNothing)
{
    // Handed in by hand, so the model has a processor to lose although discovery has not been
    // started.
    deliver({processorOnListener(QStringLiteral("P1"))});
    EXPECT_FALSE(m_comms->isDiscoveryRunning());
    m_comms->refreshDiscoveredProcessors();
    EXPECT_EQ(model().processors().size(), 1u) << "refresh acted without discovery running";

    m_comms->start();
    EXPECT_TRUE(m_comms->isDiscoveryRunning());
    // With discovery running, a refresh empties the model and leaves discovery on.
    m_comms->refreshDiscoveredProcessors();
    EXPECT_TRUE(m_comms->isDiscoveryRunning());
    EXPECT_EQ(model().processors().size(), 0u);

    deliver({processorOnListener(QStringLiteral("P1"))});
    // Stopping ends discovery, empties the model and closes the connection that the delivery
    // opened.
    m_comms->stop();
    EXPECT_FALSE(m_comms->isDiscoveryRunning());
    EXPECT_EQ(model().processors().size(), 0u);
    EXPECT_EQ(m_comms->connectionCount(), 0);
    m_comms->refreshDiscoveredProcessors();
    EXPECT_FALSE(m_comms->isDiscoveryRunning());
}

TEST_F(RemoteProcessorCommsTest, InitialiseMakesOneInstanceThatStartsDiscovery)
{
    // The fixture's own manager is built directly and does not register itself as the instance.
    // The check also fails if an earlier test left one behind.
    ASSERT_EQ(ProcessorComms::instance(), nullptr);
    RemoteProcessorComms::Options options = testOptions();
    options.startDiscovery = true;
    RemoteProcessorComms::initialise(&m_delegate, options);
    ProcessorComms* const first = ProcessorComms::instance();
    ASSERT_NE(dynamic_cast<RemoteProcessorComms*>(first), nullptr);
    EXPECT_TRUE(static_cast<RemoteProcessorComms*>(first)->isDiscoveryRunning());
    // Changes nothing while an instance exists: its options, which leave discovery off, are not
    // applied and the first object stays.
    RemoteProcessorComms::initialise(&m_delegate, testOptions());
    EXPECT_EQ(ProcessorComms::instance(), first);
    EXPECT_NE(dynamic_cast<AuthenticationChecker*>(first), nullptr);
    // The instance outlives the fixture unless it is removed here, and it holds a pointer to this
    // test's delegate.
    RemoteProcessorComms::cleanup();
    EXPECT_EQ(ProcessorComms::instance(), nullptr);
}

} // namespace RemoteProcessorCommsTestCases
