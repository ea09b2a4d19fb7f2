#include "loopback.h"

#include <processor_comms/comm_message_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/system_packets.h>

#include "debug_capture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <thread>

namespace {

using Types = std::vector<ProcessorCommsPacket::Type>;

class ConnectionManagerTest : public ::testing::Test
{
protected:
    // Tests that want heartbeats scale the interval down; the rest keep them out of the way.
    ConnectionManagerTest() { m_comms.setHeartbeatInterval(600000); }

    // A connection adopted by the manager, its far end driven by the test.
    struct Link {
        int id = -1;
        std::unique_ptr<RawPeer> raw;
    };

    Link connect()
    {
        Link link;
        link.raw = std::make_unique<RawPeer>(connectTo(m_listener.port()));
        Socket accepted = m_listener.accept();
        link.id = accepted.getSocketId();
        m_comms.addConnection(accepted);
        return link;
    }

    // Waits until the manager's end of the connection has data to read.
    bool arrived(Link const& link) { return m_comms.getSocket(link.id).isReceiveReady(5000) == 1; }

    // Everything the far end received until `last` came.
    static Types receiveUntil(Link& link, ProcessorCommsPacket::Type last)
    {
        Types all;
        pumpUntil([&]() {
            for (auto type : link.raw->poll())
                all.push_back(type);
            return !all.empty() && all.back() == last;
        });
        return all;
    }

    LoopbackListener m_listener;
    RecordingDelegate m_delegate;
    ProcessorComms m_comms{&m_delegate};
};

TEST_F(ConnectionManagerTest, SendTargetsResolveAsDocumented)
{
    Link a = connect();
    Link b = connect();
    DisconnectPacket const disconnect;      // connection level (3)
    ProjectRequestPacket const project;     // above the soft peer's range (131)
    DateTimeRequestPacket const marker;     // ends each check

    struct Case {
        char const* name;
        int peer;
        bool soft;
        int target;
        ProcessorCommsPacket const* packet;
        bool result;
        Types toA;
        Types toB;
    };
    Case const cases[] = {
        {"no peer: peer target sends nothing", -1, false, -3, &disconnect, true, {}, {}},
        {"no connection target fails", -1, false, -1, &disconnect, false, {}, {}},
        {"unknown id fails", -1, false, 9999, &disconnect, false, {}, {}},
        {"every connection", -1, false, -2, &disconnect, true, {3}, {3}},
        {"one connection", -1, false, b.id, &project, true, {}, {131}},
        {"full peer", a.id, false, -3, &project, true, {131}, {}},
        {"soft peer hears the connection level", b.id, true, -3, &disconnect, true, {}, {3}},
        {"soft peer does not hear the rest", b.id, true, -3, &project, true, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_comms.setConnectedPeer(unsigned(-1), false);
        m_comms.setConnectedPeer(unsigned(c.peer), c.soft);
        EXPECT_EQ(m_comms.sendPacket(unsigned(c.target), c.packet, 50), c.result);
        ASSERT_TRUE(m_comms.sendPacket(unsigned(-2), &marker, 50));
        Types toA = c.toA, toB = c.toB;
        toA.push_back(DateTimeRequestPacket::TypeCode);
        toB.push_back(DateTimeRequestPacket::TypeCode);
        EXPECT_EQ(receiveUntil(a, DateTimeRequestPacket::TypeCode), toA);
        EXPECT_EQ(receiveUntil(b, DateTimeRequestPacket::TypeCode), toB);
    }
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(ConnectionManagerTest, EveryConnectionWithNoneIsTrueAndSetSendsToKnownIdsOnly)
{
    DisconnectPacket const disconnect;
    EXPECT_TRUE(m_comms.sendPacket(unsigned(-2), &disconnect, 50));
    Link a = connect();
    m_comms.sendPacket(std::set<unsigned>{unsigned(a.id), 9999u}, &disconnect, 50);
    EXPECT_EQ(receiveUntil(a, DisconnectPacket::TypeCode), Types{3});
}

TEST_F(ConnectionManagerTest, AnActivationDispatchesAtMostTenPackets)
{
    Link a = connect();
    QByteArray block;
    for (int i = 0; i < 11; ++i)
        block += DateTimeRequestPacket().serialise();
    ASSERT_TRUE(a.raw->send(block));
    ASSERT_TRUE(arrived(a));

    m_comms.handleData(a.id);
    EXPECT_EQ(m_delegate.packets().size(), 10u);
    m_comms.handleData(a.id);
    EXPECT_EQ(m_delegate.packets().size(), 11u);
    for (auto const& received : m_delegate.packets())
        EXPECT_EQ(received.socketId, unsigned(a.id));
}

TEST_F(ConnectionManagerTest, ADelegateRemovingTheConnectionStopsItsDispatch)
{
    Link a = connect();
    m_delegate.onPacket = [&](unsigned int socketId, ProcessorCommsPacket const*) {
        m_comms.cleanupConnection(int(socketId));
    };
    QByteArray block;
    for (int i = 0; i < 3; ++i)
        block += DateTimeRequestPacket().serialise();
    ASSERT_TRUE(a.raw->send(block));
    ASSERT_TRUE(arrived(a));

    m_comms.handleData(a.id);
    EXPECT_EQ(m_delegate.packets().size(), 1u);
    EXPECT_EQ(m_delegate.disconnects(), std::vector<int>{a.id});
    EXPECT_FALSE(m_comms.getSocket(a.id).isValid());
    // The far end sees the connection closed.
    EXPECT_TRUE(pumpUntil([&]() { a.raw->poll(); return a.raw->closedByOtherSide; }));
}

TEST_F(ConnectionManagerTest, ConsumedPacketsNeverReachTheDelegate)
{
    Link peer = connect();
    Link other = connect();
    m_comms.setConnectedPeer(unsigned(peer.id), false);
    QUuid const pairing = QUuid::createUuid();
    ASSERT_TRUE(other.raw->send(RemoteIdPacket(pairing)));
    ASSERT_TRUE(other.raw->send(HeartbeatRequestPacket()));
    ASSERT_TRUE(other.raw->send(DateTimeRequestPacket()));
    ASSERT_TRUE(peer.raw->send(HeartbeatRequestPacket()));
    ASSERT_TRUE(peer.raw->send(HeartbeatResponsePacket()));
    ASSERT_TRUE(peer.raw->send(DateTimeRequestPacket()));

    // The peer's request is answered; the other's is not.
    EXPECT_EQ(receiveUntil(peer, HeartbeatResponsePacket::TypeCode), Types{16});
    ASSERT_TRUE(pumpUntil([&]() { return m_delegate.packets().size() == 2; }));
    EXPECT_EQ(m_comms.findPairingIdBySocketId(other.id), pairing);
    EXPECT_EQ(m_comms.findSocketIdByPairingId(pairing), other.id);
    EXPECT_EQ(m_comms.findSocketIdByPairingId(QUuid()), -1);
    EXPECT_EQ(m_comms.findSocketIdByNetAddress(other.raw->socket.getAddress()), other.id);
    EXPECT_EQ(m_comms.findSocketIdByNetAddress(NetAddress(loopbackIp, 1)), -1);
    EXPECT_TRUE(other.raw->poll().empty());
    for (auto const& received : m_delegate.packets())
        EXPECT_EQ(received.type, DateTimeRequestPacket::TypeCode);
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(ConnectionManagerTest, OnlyThePeerEndsAnAcknowledgementWait)
{
    Link peer = connect();
    Link other = connect();
    m_comms.setConnectedPeer(unsigned(peer.id), false);

    ASSERT_TRUE(other.raw->send(ProjectClosedAckPacket()));
    ASSERT_TRUE(arrived(other));
    ASSERT_TRUE(peer.raw->send(ProjectClosedAckPacket()));
    ASSERT_TRUE(arrived(peer));
    // The other connection's packet is read first and goes to the delegate.
    m_comms.handleData(other.id);
    EXPECT_TRUE(m_comms.waitForAcknowledgement(ProjectClosedAckPacket::TypeCode, 40000));
    auto const packets = m_delegate.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].socketId, unsigned(other.id));

    // A prompt answer reaches the delegate with its value.
    ASSERT_TRUE(peer.raw->send(PromptMessageResponsePacket(7)));
    EXPECT_TRUE(m_comms.waitForAcknowledgement(PromptMessageResponsePacket::TypeCode, 40000));
    EXPECT_EQ(m_delegate.prompts(), std::vector<unsigned>{7});

    // Nothing comes: the wait times out.
    EXPECT_FALSE(m_comms.waitForAcknowledgement(ProjectClosedAckPacket::TypeCode, 20));
    m_comms.setConnectedPeer(unsigned(-1), false);
}

// A wait that a packet's handling starts still sees the peer's answer,
// though that answer arrives while the first packet is being dispatched.
TEST_F(ConnectionManagerTest, AWaitStartedByAPacketSeesThePeersAnswer)
{
    Link peer = connect();
    m_comms.setConnectedPeer(unsigned(peer.id), false);
    int waits = 0;
    bool acknowledged = false;
    m_delegate.onPacket = [&](unsigned int, ProcessorCommsPacket const* packet) {
        if (packet->packetType() != DateTimeRequestPacket::TypeCode || waits++ != 0)
            return;
        EXPECT_TRUE(peer.raw->send(ProjectClosedAckPacket()));
        acknowledged = m_comms.waitForAcknowledgement(ProjectClosedAckPacket::TypeCode, 20000);
    };
    ASSERT_TRUE(peer.raw->send(DateTimeRequestPacket()));
    ASSERT_TRUE(pumpUntil([&]() { return waits == 1; }));
    EXPECT_TRUE(acknowledged);
    // Dispatch goes on afterwards as before.
    ASSERT_TRUE(peer.raw->send(DateTimeRequestPacket()));
    EXPECT_TRUE(pumpUntil([&]() { return waits == 2; }));
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(ConnectionManagerTest, PeerChangesAreSignalledOnce)
{
    Link a = connect();
    QSignalSpy spy(&m_comms, &ProcessorComms::peerChanged);
    m_comms.setConnectedPeer(unsigned(a.id), true);
    m_comms.setConnectedPeer(unsigned(a.id), false); // same peer: nothing changes
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(m_comms.isConnectedToPeer());
    // Still soft: a project request is not sent.
    ProjectRequestPacket const project;
    DisconnectPacket const disconnect;
    EXPECT_TRUE(m_comms.sendPacket(unsigned(-3), &project, 50));
    EXPECT_TRUE(m_comms.sendPacket(unsigned(-3), &disconnect, 50));
    EXPECT_EQ(receiveUntil(a, DisconnectPacket::TypeCode), Types{3});
    m_comms.setConnectedPeer(unsigned(-1), false);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(m_comms.isConnectedToPeer());
}

TEST_F(ConnectionManagerTest, RemovingAConnectionTellsTheDelegateEvenWhenUnknown)
{
    Link a = connect();
    m_comms.cleanupConnection(-1);
    m_comms.cleanupConnection(4242);
    m_comms.cleanupConnection(a.id);
    EXPECT_EQ(m_delegate.disconnects(), (std::vector<int>{4242, a.id}));
    EXPECT_FALSE(m_comms.getSocket(a.id).isValid());
    EXPECT_TRUE(pumpUntil([&]() { a.raw->poll(); return a.raw->closedByOtherSide; }));
}

TEST_F(ConnectionManagerTest, AClosedOrFailingConnectionIsRemovedAndLogged)
{
    struct Case {
        char const* name;
        QByteArray bytes; // sent before the far end closes
    };
    Case const cases[] = {
        {"closed cleanly", {}},
        {"closed inside a packet", DateTimeRequestPacket().serialise().left(5)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_delegate.clear();
        LogCapture log;
        Link a = connect();
        if (!c.bytes.isEmpty())
            a.raw->send(c.bytes);
        a.raw->socket.close();
        ASSERT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(a.id); }));
        EXPECT_FALSE(m_comms.getSocket(a.id).isValid());
        ASSERT_TRUE(pumpUntil([&]() {
            for (auto const& text : log.texts())
                if (text.find("Error while reading a packet on socket") != std::string::npos)
                    return true;
            return false;
        }));
    }
}

TEST_F(ConnectionManagerTest, AFailedSendRemovesTheConnectionAfterTheCallReturns)
{
    Link a = connect();
    // The far end never reads: the send buffers fill and the send times out.
    QByteArray const big(64 << 20, 'x');
    Socket socket = m_comms.getSocket(a.id);
    EXPECT_FALSE(m_comms.sendData(socket, big, 20));
    EXPECT_TRUE(m_comms.getSocket(a.id).isValid());
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(a.id); }));
    EXPECT_FALSE(m_comms.getSocket(a.id).isValid());
    // An unconnected socket fails at once without a removal.
    Socket none;
    EXPECT_FALSE(m_comms.sendData(none, QByteArray("x"), 20));
}

// Runs the event loop until every event queued before this call has been handled.
void drainQueuedEvents(QObject* receiver)
{
    bool reached = false;
    QMetaObject::invokeMethod(receiver, [&reached]() { reached = true; }, Qt::QueuedConnection);
    pumpUntil([&]() { return reached; });
}

TEST_F(ConnectionManagerTest, AConnectionWhoseSendsFailIsRemovedOnce)
{
    Link a = connect();
    QByteArray const big(64 << 20, 'x');
    Socket socket = m_comms.getSocket(a.id);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_comms.sendData(socket, big, 20));
    ASSERT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(a.id); }));
    drainQueuedEvents(&m_comms);
    EXPECT_EQ(m_delegate.disconnects(), std::vector<int>{a.id});
}

TEST_F(ConnectionManagerTest, ALateFailureSparesTheConnectionThatReusesItsDescriptor)
{
    Link a = connect();
    QByteArray const big(64 << 20, 'x');
    Socket socket = m_comms.getSocket(a.id);
    EXPECT_FALSE(m_comms.sendData(socket, big, 20)); // its removal is queued
    // The successor's far end connects first, so that the accepted end is
    // the one that receives the descriptor freed below.
    RawPeer successorFarEnd(connectTo(m_listener.port()));
    m_comms.cleanupConnection(a.id);
    Socket successor = m_listener.accept();
    ASSERT_EQ(successor.getSocketId(), a.id) << "the system did not reuse the descriptor";
    m_comms.addConnection(successor);

    drainQueuedEvents(&m_comms);
    EXPECT_EQ(m_delegate.disconnects(), std::vector<int>{a.id});
    EXPECT_TRUE(m_comms.getSocket(a.id).isValid());
    ASSERT_TRUE(successorFarEnd.send(DateTimeRequestPacket()));
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.packets().size() == 1; }));
}

TEST_F(ConnectionManagerTest, APacketThatStopsHalfwayClosesItsConnection)
{
    EXPECT_EQ(ProcessorComms::defaultReadTimeoutMs, 10000);
    m_comms.setReadTimeout(40);
    LogCapture log;
    Link stalled = connect();
    Link idle = connect();
    ASSERT_TRUE(stalled.raw->send(DateTimeRequestPacket().serialise().left(5)));
    ASSERT_TRUE(pumpUntil([&]() { return m_delegate.disconnected(stalled.id); }));
    EXPECT_FALSE(m_comms.getSocket(stalled.id).isValid());
    EXPECT_TRUE(pumpUntil([&]() { stalled.raw->poll(); return stalled.raw->closedByOtherSide; }));
    // A connection with nothing half read stays, however long it is quiet.
    EXPECT_FALSE(m_delegate.disconnected(idle.id));
    EXPECT_TRUE(m_comms.getSocket(idle.id).isValid());
    EXPECT_TRUE(pumpUntil([&]() {
        for (auto const& entry : log.taken())
            if (entry.text.find("a packet did not arrive whole within 40 ms") != std::string::npos)
                return true;
        return false;
    }));
}

TEST_F(ConnectionManagerTest, APacketArrivingInPiecesWithinTheTimeOutIsDelivered)
{
    Link a = connect();
    QByteArray const bytes = DateTimeRequestPacket().serialise() + DateTimeRequestPacket().serialise();
    ASSERT_TRUE(a.raw->send(bytes.left(11)));
    ASSERT_TRUE(pumpUntil([&]() { return m_delegate.packets().size() == 1; }));
    ASSERT_TRUE(a.raw->send(bytes.mid(11)));
    ASSERT_TRUE(pumpUntil([&]() { return m_delegate.packets().size() == 2; }));
    EXPECT_TRUE(m_delegate.disconnects().empty());
}

TEST_F(ConnectionManagerTest, MainConnectionHeartbeatAsksThreeTimesThenClosesASilentPeer)
{
    m_comms.setHeartbeatInterval(10);
    LogCapture log;
    Link a = connect();
    m_comms.setConnectedPeer(unsigned(a.id), false);
    Types received;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : a.raw->poll())
            received.push_back(type);
        return m_delegate.disconnected(a.id);
    }));
    for (auto type : a.raw->poll())
        received.push_back(type);
    EXPECT_EQ(received, (Types{15, 15, 15}));
    EXPECT_FALSE(m_comms.getSocket(a.id).isValid());
    EXPECT_TRUE(pumpUntil([&]() {
        for (auto const& entry : log.taken())
            if (entry.text.find("[Remote]Closing socket due to heartbeat timeout") != std::string::npos)
                return entry.level == 130;
        return false;
    }));
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(ConnectionManagerTest, MainConnectionHeartbeatKeepsAnAnsweringPeer)
{
    m_comms.setHeartbeatInterval(10);
    Link a = connect();
    m_comms.setConnectedPeer(unsigned(a.id), false);
    int requests = 0;
    ASSERT_TRUE(pumpUntil([&]() {
        for (auto type : a.raw->poll())
            if (type == HeartbeatRequestPacket::TypeCode) {
                ++requests;
                a.raw->send(HeartbeatResponsePacket());
            }
        return requests >= 12;
    }));
    EXPECT_TRUE(m_delegate.disconnects().empty());
    EXPECT_TRUE(m_comms.getSocket(a.id).isValid());
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(ConnectionManagerTest, StopClosesEveryConnectionWithoutSignalling)
{
    Link a = connect();
    Link b = connect();
    m_comms.setConnectedPeer(unsigned(a.id), false);
    QSignalSpy spy(&m_comms, &ProcessorComms::peerChanged);
    m_comms.stop();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(m_comms.isConnectedToPeer());
    for (Link* link : {&a, &b})
        EXPECT_TRUE(pumpUntil([&]() { link->raw->poll(); return link->raw->closedByOtherSide; }));
}

TEST_F(ConnectionManagerTest, HeldPacketsGoOutWholeAndInOrder)
{
    Link a = connect();
    m_comms.setConnectedPeer(unsigned(a.id), false);
    constexpr auto held = CommMessagePacket::TypeCode;
    constexpr auto direct = DateTimeRequestPacket::TypeCode;
    auto const hold = [this](int bytes) {
        CommMessagePacket packet;
        packet.data = QByteArray(bytes, 'x');
        packet.messageSize = quint32(bytes);
        return m_comms.holdForPeer(&packet, 50);
    };
    auto const holdRun = [hold](std::initializer_list<int> sizes) {
        for (int bytes : sizes)
            if (!hold(bytes))
                return false;
        return true;
    };
    // What the far end gets without this thread's event loop running: only
    // what was written by then.
    auto const written = [&a](std::size_t count) {
        Types all;
        while (all.size() < count && a.raw->socket.isReceiveReady(5000) == 1)
            for (auto type : a.raw->poll())
                all.push_back(type);
        return all;
    };

    struct Case {
        char const* name;
        // Makes the packets in one turn of the event loop.
        std::function<bool()> make;
        // What the far end gets at once; nothing more comes meanwhile.
        Types atOnce;
        // What follows, and what the far end gets then.
        std::function<void()> then;
        Types after;
    };
    DateTimeRequestPacket const marker;
    Case const cases[] = {
        {"a send to the connection writes them before its own", [&] { return holdRun({100, 100, 100}); }, {held},
         [&] { m_comms.sendPacket(unsigned(-3), &marker, 50); }, {held, held, direct}},
        {"the event loop writes them", [&] { return holdRun({100, 100}); }, {held},
         [&] { pumpUntil([&] { return a.raw->socket.isReceiveReady(0) == 1; }); }, {held}},
        {"writing them by hand", [&] { return holdRun({10, 10}); }, {held}, [&] { m_comms.writeHeld(); },
         {held}},
        {"a full segment goes at once", [&] { return holdRun({10, 1000, 1000}); }, {held, held, held}, [] {},
         {}},
        {"another thread sends at once",
         [&] {
             bool sent = false;
             std::thread other([&] { sent = holdRun({100, 100}); });
             other.join();
             return sent;
         },
         {held, held}, [] {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.make());
        EXPECT_EQ(written(c.atOnce.size()), c.atOnce);
        EXPECT_NE(a.raw->socket.isReceiveReady(0), 1);
        c.then();
        EXPECT_EQ(written(c.after.size()), c.after);
    }
    m_comms.setConnectedPeer(unsigned(-1), false);
}

TEST_F(ConnectionManagerTest, HeldPacketsGoWithTheirConnection)
{
    Link a = connect();
    m_comms.setConnectedPeer(unsigned(a.id), false);
    CommMessagePacket packet;
    packet.data = QByteArray(10, 'x');
    packet.messageSize = 10;
    QCoreApplication::processEvents();
    // The first goes at once, the second is held.
    ASSERT_TRUE(m_comms.holdForPeer(&packet, 50));
    ASSERT_TRUE(m_comms.holdForPeer(&packet, 50));
    m_comms.cleanupConnection(a.id);
    EXPECT_TRUE(m_comms.writeHeld());
    Types received;
    EXPECT_TRUE(pumpUntil([&]() {
        for (auto type : a.raw->poll())
            received.push_back(type);
        return a.raw->closedByOtherSide;
    }));
    EXPECT_EQ(received, Types{CommMessagePacket::TypeCode});
}

TEST_F(ConnectionManagerTest, ABurstReadInOneBlockIsDispatchedWhole)
{
    // More packets than one activation dispatches, all read from the socket
    // at once: the rest are dispatched without the socket signalling again.
    Link a = connect();
    QByteArray block;
    for (int i = 0; i < 35; ++i)
        block += DateTimeRequestPacket().serialise();
    ASSERT_TRUE(a.raw->send(block));
    EXPECT_TRUE(pumpUntil([&]() { return m_delegate.packets().size() == 35; }, 10000));
}

} // namespace
