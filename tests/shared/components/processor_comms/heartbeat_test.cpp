#include "loopback.h"

#include <processor_comms/heartbeat_manager.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/single_value_packet.h>

#include "debug_capture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

using Types = std::vector<ProcessorCommsPacket::Type>;

constexpr int tickMs = 10;
// An interval no test reaches: the test ticks the heartbeat itself.
constexpr int noTickMs = 600000;

// The manager on the test's thread serves both connections of a processor:
// a main connection and a heartbeat connection on its listening port, their
// far ends driven by the test.
class HeartbeatTest : public ::testing::Test
{
protected:
    HeartbeatTest()
    {
        m_comms.setHeartbeatInterval(tickMs);
        std::mt19937 random(std::random_device{}());
        auto const base = static_cast<std::uint16_t>(40000 + random() % 20000);
        m_heartbeatPort = m_comms.heartbeat().startListening(base, static_cast<std::uint16_t>(base + 500));
    }

    struct Pair {
        QUuid pairingId = QUuid::createUuid();
        int mainId = -1;
        std::unique_ptr<RawPeer> main;
        std::unique_ptr<RawPeer> heartbeat;
    };

    Pair connectPair(QByteArray const& before = {})
    {
        Pair pair;
        pair.main = std::make_unique<RawPeer>(connectTo(m_listener.port()));
        Socket accepted = m_listener.accept();
        pair.mainId = accepted.getSocketId();
        m_comms.addConnection(accepted);
        m_comms.setConnectionPairingId(pair.mainId, pair.pairingId);
        pair.heartbeat = std::make_unique<RawPeer>(connectTo(m_heartbeatPort));
        pair.heartbeat->send(HeartbeatCommsIdPacket().serialise() + before + RemoteIdPacket(pair.pairingId).serialise());
        pumpUntil([&]() { return m_comms.heartbeatConnectionExists(pair.mainId); });
        return pair;
    }

    // A pair whose peer was asked once on the test's clock and answered with
    // a disconnect; returns once the disconnect was read, which the cleared
    // count of missed requests shows: any packet of the peer clears it, in
    // the pass that reads it.
    void connectPeerThatSaidDisconnect(Pair& pair)
    {
        m_comms.setHeartbeatInterval(noTickMs);
        pair = connectPair();
        m_comms.setConnectedPeer(unsigned(pair.mainId), false);
        m_comms.heartbeat().tick();
        ASSERT_TRUE(pumpUntil([&]() { return !pair.heartbeat->poll().empty(); }));
        pair.heartbeat->send(DisconnectPacket());
        ASSERT_TRUE(pumpUntil([&]() { return m_comms.heartbeat().missedHeartbeats() == 0; }));
    }

    static bool closed(RawPeer& raw)
    {
        return pumpUntil([&]() {
            raw.poll();
            return raw.closedByOtherSide;
        });
    }

    LoopbackListener m_listener;
    RecordingDelegate m_delegate;
    ProcessorComms m_comms{&m_delegate};
    std::uint16_t m_heartbeatPort = 0;
};

TEST_F(HeartbeatTest, ListeningTakesTheFirstFreePortOfTheRange)
{
    ASSERT_NE(m_heartbeatPort, 0);
    EXPECT_EQ(m_comms.heartbeat().startListening(m_heartbeatPort, m_heartbeatPort), 0);
    LoopbackListener busy;
    NetAddress const taken = busy.socket.getAddress();
    std::uint16_t const port = m_comms.heartbeat().startListening(taken.getPort(), std::uint16_t(taken.getPort() + 5));
    EXPECT_GT(port, taken.getPort());
    EXPECT_LT(port, taken.getPort() + 5);
    m_comms.heartbeat().stopListening();
}

TEST_F(HeartbeatTest, ANonPeerConnectionIsReadButNotAnswered)
{
    // The request arrives before the pairing id; once the id is known the
    // request has been handled, and no answer went out.
    Pair pair = connectPair(HeartbeatRequestPacket().serialise());
    EXPECT_TRUE(m_comms.heartbeatConnectionExists(pair.mainId));
    EXPECT_TRUE(pair.heartbeat->poll().empty());
}

TEST_F(HeartbeatTest, AnAnsweringPeerIsAskedEveryTickAndKept)
{
    // The heartbeat runs on the test's clock: twelve ticks, each answered
    // before the next, however late a busy machine lets the answers through.
    m_comms.setHeartbeatInterval(noTickMs);
    Pair pair = connectPair();
    m_comms.setConnectedPeer(unsigned(pair.mainId), false);
    for (int tick = 1; tick <= 12; ++tick) {
        SCOPED_TRACE(tick);
        m_comms.heartbeat().tick();
        int requests = 0;
        ASSERT_TRUE(pumpUntil([&]() {
            for (auto type : pair.heartbeat->poll())
                if (type == HeartbeatRequestPacket::TypeCode)
                    ++requests;
            return requests > 0;
        }));
        EXPECT_EQ(requests, 1);
        pair.heartbeat->send(HeartbeatResponsePacket());
        ASSERT_TRUE(pumpUntil([&]() { return m_comms.heartbeat().missedHeartbeats() == 0; }));
    }
    EXPECT_TRUE(m_delegate.disconnects().empty());
    EXPECT_TRUE(m_comms.heartbeatConnectionExists(pair.mainId));
    // Nothing travels on the main connection.
    EXPECT_TRUE(pair.main->poll().empty());

    // Leaving the peer tells it so.
    m_comms.setConnectedPeer(unsigned(-1), false);
    Types received;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : pair.heartbeat->poll())
            received.push_back(type);
        return !received.empty() && received.back() == DisconnectPacket::TypeCode;
    }));
}

TEST_F(HeartbeatTest, ASilentPeerIsAskedThreeTimesThenDroppedWithItsMainConnection)
{
    LogCapture log;
    Pair pair = connectPair();
    m_comms.setConnectedPeer(unsigned(pair.mainId), false);
    Types received;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : pair.heartbeat->poll())
            received.push_back(type);
        return pair.heartbeat->closedByOtherSide;
    }));
    // Three requests, then the peer is left (told so) and dropped.
    EXPECT_EQ(received, (Types{15, 15, 15, 3}));
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
    EXPECT_TRUE(closed(*pair.main));
    EXPECT_TRUE(pumpUntil([&]() { return log.contains("[Remote]Closing socket due to heartbeat timeout"); }));
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(HeartbeatTest, ANewIntervalTakesOverTheRunningTimerAtOnce)
{
    m_comms.setHeartbeatInterval(noTickMs);
    Pair pair = connectPair();
    m_comms.setConnectedPeer(unsigned(pair.mainId), false);
    // The peer's timer runs on the long interval; without the change no
    // request would go out for minutes.
    m_comms.setHeartbeatInterval(tickMs);
    Types received;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : pair.heartbeat->poll())
            received.push_back(type);
        return pair.heartbeat->closedByOtherSide;
    }));
    EXPECT_EQ(received, (Types{15, 15, 15, 3}));
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(HeartbeatTest, DisconnectStopsTheRequestsAndTheClosingThatFollowsIsQuiet)
{
    // The ticks run on the test's clock, so that a busy machine cannot let
    // three of them pass before the disconnect arrives.
    LogCapture log;
    Pair pair;
    ASSERT_NO_FATAL_FAILURE(connectPeerThatSaidDisconnect(pair));
    pair.heartbeat->socket.close();

    // Every tick short of the one that drops a silent peer, and the closing
    // read: no request, nothing reported. A disconnect would have been
    // posted by the time the closing was read; one more pass delivers it.
    for (int tick = 1; tick < HeartbeatManager::missedHeartbeatLimit; ++tick)
        m_comms.heartbeat().tick();
    ASSERT_TRUE(pumpUntil([&]() { return m_comms.heartbeat().peerClosed(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_delegate.disconnects().empty());
    EXPECT_TRUE(m_comms.getSocket(pair.mainId).isValid());
    EXPECT_FALSE(log.contains("network error occurred on heartbeat socket"));

    // The main connection goes when the peer changes.
    m_comms.setConnectedPeer(unsigned(-1), false);
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
}

// A processor that says it is leaving and then keeps its main connection
// without a word is dropped like a silent one, whether its heartbeat
// connection stays open or closes.
TEST_F(HeartbeatTest, APeerThatSaidDisconnectButStaysIsDroppedWhenSilent)
{
    for (bool const closeHeartbeat : {false, true}) {
        SCOPED_TRACE(closeHeartbeat ? "heartbeat connection closed" : "heartbeat connection open");
        m_delegate.clear();
        LogCapture log;
        Pair pair;
        ASSERT_NO_FATAL_FAILURE(connectPeerThatSaidDisconnect(pair));
        if (closeHeartbeat) {
            pair.heartbeat->socket.close();
            ASSERT_TRUE(pumpUntil([&]() { return m_comms.heartbeat().peerClosed(); }));
        }
        for (int tick = 1; tick < HeartbeatManager::missedHeartbeatLimit; ++tick)
            m_comms.heartbeat().tick();
        if (!closeHeartbeat) {
            EXPECT_TRUE(pair.heartbeat->poll().empty()) << "no request after the disconnect";
            EXPECT_FALSE(pair.heartbeat->closedByOtherSide);
        }
        EXPECT_FALSE(m_delegate.disconnected(pair.mainId));
        m_comms.heartbeat().tick();
        EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
        EXPECT_TRUE(closed(*pair.main));
        EXPECT_TRUE(log.contains("[Remote]Closing socket due to heartbeat timeout"));
        EXPECT_FALSE(log.contains("network error occurred on heartbeat socket"));
        m_comms.setConnectedPeer(unsigned(-1), false);
    }
}

TEST_F(HeartbeatTest, EitherConnectionFailingTakesItsPartner)
{
    struct Case {
        char const* name;
        bool failHeartbeat;
        bool asPeer;
    };
    Case const cases[] = {
        {"main connection removed", false, false},
        {"main connection of the peer removed", false, true},
        {"heartbeat connection closed", true, false},
        {"heartbeat connection of the peer closed", true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_delegate.clear();
        Pair pair = connectPair();
        if (c.asPeer)
            m_comms.setConnectedPeer(unsigned(pair.mainId), false);
        if (c.failHeartbeat) {
            pair.heartbeat->socket.close();
            EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
            EXPECT_TRUE(closed(*pair.main));
        } else {
            m_comms.cleanupConnection(pair.mainId);
            EXPECT_TRUE(closed(*pair.heartbeat));
        }
        EXPECT_FALSE(m_comms.heartbeatConnectionExists(pair.mainId));
        m_comms.setConnectedPeer(unsigned(-1), false);
    }
}

TEST_F(HeartbeatTest, AHeartbeatConnectThatFailsDropsTheMainConnection)
{
    Pair pair;
    pair.main = std::make_unique<RawPeer>(connectTo(m_listener.port()));
    Socket accepted = m_listener.accept();
    pair.mainId = accepted.getSocketId();
    m_comms.addConnection(accepted);
    m_comms.setConnectionPairingId(pair.mainId, pair.pairingId);

    m_comms.heartbeat().createConnectionToServer(loopbackIp, closedPort(), pair.pairingId);
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
    EXPECT_TRUE(closed(*pair.main));
}

TEST_F(HeartbeatTest, ClaimingAPairingIdWithoutHeartbeatConnectionDropsTheMainConnection)
{
    Pair pair;
    pair.main = std::make_unique<RawPeer>(connectTo(m_listener.port()));
    Socket accepted = m_listener.accept();
    pair.mainId = accepted.getSocketId();
    m_comms.addConnection(accepted);
    m_comms.setConnectionPairingId(pair.mainId, pair.pairingId);
    m_comms.setConnectedPeer(unsigned(pair.mainId), false);
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(pair.mainId); }));
    m_comms.setConnectedPeer(unsigned(-1), false);
}

// A second connection manager on a thread of its own plays the processor:
// it accepts both connections of the client on its main port.
class ProcessorSideTest : public ::testing::Test
{
protected:
    static constexpr int processorTickMs = 30;

    ProcessorSideTest()
    {
        m_client.setHeartbeatInterval(processorTickMs);
        m_worker.run([this]() {
            m_processor = new ProcessorComms(&m_processorDelegate);
            m_processor->setHeartbeatInterval(processorTickMs);
        });
    }
    ~ProcessorSideTest() override
    {
        m_worker.run([this]() {
            m_processor->stop();
            delete m_processor;
        });
    }

    // The processor accepts a connection waiting on its main port.
    int processorAccepts()
    {
        int id = -1;
        m_worker.run([&]() {
            Socket accepted = m_mainPort.accept();
            id = accepted.getSocketId();
            m_processor->addConnection(accepted);
        });
        return id;
    }

    // The client's main connection, paired, and its heartbeat connection made
    // to the main port, where the processor hands it over.
    void connectClient()
    {
        Socket main = connectTo(m_mainPort.port());
        m_clientMain = main.getSocketId();
        m_client.addConnection(main);
        m_processorMain = processorAccepts();
        m_client.setConnectionPairingId(m_clientMain, m_pairingId);
        RemoteIdPacket const remoteId(m_pairingId);
        ASSERT_TRUE(m_client.sendPacket(unsigned(m_clientMain), &remoteId, 50));
        m_client.heartbeat().createConnectionToServer(loopbackIp, m_mainPort.port(), m_pairingId);
        processorAccepts();
        ASSERT_TRUE(pumpUntil([&]() {
            int paired = -1;
            m_worker.run([&]() { paired = m_processor->findSocketIdByPairingId(m_pairingId); });
            return paired == m_processorMain && m_processor->heartbeat().checkHeartbeatConnectionExists(m_pairingId);
        }));
    }

    LoopbackListener m_mainPort;
    RecordingDelegate m_clientDelegate;
    ProcessorComms m_client{&m_clientDelegate};
    RecordingDelegate m_processorDelegate;
    WorkerThread m_worker;
    ProcessorComms* m_processor = nullptr;
    QUuid const m_pairingId = QUuid::createUuid();
    int m_clientMain = -1;
    int m_processorMain = -1;
};

TEST_F(ProcessorSideTest, AHeartbeatConnectionOnTheMainPortIsHandedOverWithItsBufferedBytes)
{
    connectClient();
    // The hand-over left only the main connection in the processor's table,
    // and the pairing id that came behind the hand-over packet was read.
    int connections = 0;
    m_worker.run([&]() {
        for (int id : {m_processorMain, m_processorMain + 1, m_processorMain + 2})
            if (m_processor->getSocket(id).isValid())
                ++connections;
    });
    EXPECT_EQ(connections, 1);
    EXPECT_TRUE(m_processorDelegate.packets().empty());
}

TEST_F(ProcessorSideTest, BothSidesKeepEachOtherAlive)
{
    connectClient();
    // On the test's clock: each side asks in turn and has its answer before
    // the next tick, whatever a busy machine does to the threads.
    m_client.setHeartbeatInterval(noTickMs);
    m_worker.run([&]() {
        m_processor->setHeartbeatInterval(noTickMs);
        m_processor->setConnectedPeer(unsigned(m_processorMain), false);
    });
    m_client.setConnectedPeer(unsigned(m_clientMain), false);

    // Twice the ticks after which either side would drop a silent other.
    for (int tick = 1; tick <= 2 * HeartbeatManager::missedHeartbeatLimit; ++tick) {
        SCOPED_TRACE(tick);
        m_client.heartbeat().tick();
        ASSERT_TRUE(pumpUntil([&]() { return m_client.heartbeat().missedHeartbeats() == 0; }));
        m_processor->heartbeat().tick();
        ASSERT_TRUE(pumpUntil([&]() { return m_processor->heartbeat().missedHeartbeats() == 0; }));
    }
    EXPECT_TRUE(m_processorDelegate.disconnects().empty());
    EXPECT_TRUE(m_clientDelegate.disconnects().empty());
    EXPECT_TRUE(m_client.heartbeatConnectionExists(m_clientMain));
    EXPECT_TRUE(m_processor->heartbeat().checkHeartbeatConnectionExists(m_pairingId));

    // The client leaving takes its connections; the processor sees them go.
    m_client.setConnectedPeer(unsigned(-1), false);
    m_client.stop();
    EXPECT_TRUE(pumpUntil([&]() { return m_processorDelegate.disconnected(m_processorMain); }));
    EXPECT_TRUE(pumpUntil([&]() { return !m_processor->heartbeat().checkHeartbeatConnectionExists(m_pairingId); }));
}

TEST(HeartbeatThread, AnswersWhileTheGuiThreadIsBlockedInAFileSend)
{
    RecordingDelegate delegate;
    ProcessorComms client(&delegate);
    client.setHeartbeatInterval(600000);
    LoopbackListener port;
    QUuid const pairingId = QUuid::createUuid();
    Socket main = connectTo(port.port());
    int const mainId = main.getSocketId();
    client.addConnection(main);
    RawPeer rawMain(port.accept());
    client.setConnectionPairingId(mainId, pairingId);
    client.heartbeat().createConnectionToServer(loopbackIp, port.port(), pairingId);
    RawPeer rawHeartbeat(port.accept());
    Types opening;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : rawHeartbeat.poll())
            opening.push_back(type);
        return opening.size() == 2;
    }));
    EXPECT_EQ(opening, (Types{213, 205}));
    client.setConnectedPeer(unsigned(mainId), false);

    // Far more than the connection buffers: the send blocks until the
    // processor reads.
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("firmware.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16 << 20, 'f'));
    }

    // The processor, on another thread, asks until it has had five answers,
    // and only then reads the file.
    std::atomic<int> answersBeforeReading{0};
    std::atomic<long> read{0};
    WorkerThread processor;
    processor.post([&]() {
        QElapsedTimer clock;
        clock.start();
        while (answersBeforeReading < 5 && clock.elapsed() < 20000) {
            rawHeartbeat.send(HeartbeatRequestPacket());
            rawHeartbeat.socket.isReceiveReady(200);
            for (auto type : rawHeartbeat.poll())
                if (type == HeartbeatResponsePacket::TypeCode)
                    ++answersBeforeReading;
        }
        std::vector<unsigned char> buffer(1 << 16);
        while (rawMain.socket.isReceiveReady(5000) == 1) {
            long const n = rawMain.socket.receive(buffer.data(), buffer.size());
            if (n <= 0)
                break;
            read += n;
        }
    });
    EXPECT_TRUE(client.sendFile(unsigned(mainId), FileType(0), path, QByteArray(), nullptr));
    EXPECT_GE(answersBeforeReading, 5);
    client.setConnectedPeer(unsigned(-1), false);
    client.stop();
    processor.run([]() {});
    EXPECT_GT(read, long(16 << 20));
}

} // namespace
