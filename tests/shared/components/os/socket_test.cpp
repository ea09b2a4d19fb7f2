/*
 * Runs Socket against real sockets on the loopback address, so no outside network is needed. Most
 * tests get a listener or a connected pair from the SocketTest fixture, which keeps a copy of each
 * socket handed to it and closes them at the end. This works because copies of a Socket share one
 * descriptor, and because destroying the last copy does not close it. The tests wait for readiness
 * before they accept or read, and they check system state directly through fcntl and getsockopt
 * where Socket has no query for it.
 */
#include <os/socket.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

unsigned int const Loopback = 0x7F000001u;
// Long enough never to run out on a loaded machine; only a failure waits it out.
int const Patience = 10000;

// The length is always passed beside the pointer, so the ending null of the text is not sent.
unsigned char const* bytes(char const* text)
{
    return reinterpret_cast<unsigned char const*>(text);
}

bool isOpen(int descriptor)
{
    // Reading the descriptor flags changes nothing and fails on a number that is not open.
    return fcntl(descriptor, F_GETFD) != -1;
}

// The backlog the system holds for a listening socket.
unsigned int listenBacklog(Socket const& socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(socket.getSocketId(), IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return 0;
    // For a listening socket Linux reports the backlog limit in this field, which otherwise counts
    // acknowledged segments.
    return info.tcpi_sacked;
}

// Sockets made by a test are closed when it ends, also on a failed assertion.
class SocketTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Many of these were already closed by their test. That does no harm, because close on a
        // socket without a descriptor simply succeeds.
        for (Socket& socket : m_sockets)
            socket.close();
    }

    // The stored copy shares its descriptor with the caller's copies, even if create is called
    // later, so an empty Socket can be handed in first. The returned reference stays valid while
    // more sockets are added, because a std::list does not move its elements.
    Socket& keep(Socket socket)
    {
        m_sockets.push_back(socket);
        return m_sockets.back();
    }

    // A TCP listener on an ephemeral loopback port.
    Socket listener(unsigned int backlog = Socket::DefaultBacklog)
    {
        // Port 0 lets the system choose a free port, so tests running side by side do not collide;
        // callers read the real one with getAddress. The checks here are EXPECT because ASSERT
        // works only in functions that return void.
        Socket& socket = keep(Socket());
        EXPECT_TRUE(socket.create(1, Socket::ReuseAddress));
        EXPECT_TRUE(socket.bind(NetAddress(Loopback, 0), 0));
        EXPECT_TRUE(socket.listen(backlog));
        return socket;
    }

    // A connected pair: a non-blocking client and the accepted server side.
    void connectedPair(Socket& client, Socket& server)
    {
        // A failed ASSERT leaves only this function, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop before they use half a pair.
        Socket const listening = listener();
        client = keep(Socket());
        ASSERT_TRUE(client.create(1, Socket::NonBlocking));
        int const started = client.connect(listening.getAddress());
        // A non-blocking connect may still be under way, which gives 0, so anything but a negative
        // result is accepted here. Success is checked later with isConnected.
        ASSERT_GE(started, 0);
        ASSERT_EQ(listening.isAcceptReady(Patience), 1);
        NetAddress peer;
        // The temporary copy lets accept run although listening is const; it works on the same
        // descriptor.
        server = keep(Socket(listening).accept(peer));
        ASSERT_TRUE(server.isValid());
        EXPECT_EQ(client.isConnected(Patience), 1);
        // The client's port was picked by the system, so the addresses are compared crosswise:
        // what one side calls its own must be what the other side sees as remote.
        EXPECT_EQ(peer, client.getAddress());
        EXPECT_EQ(server.getRemoteAddress(), client.getAddress());
        EXPECT_EQ(client.getRemoteAddress(), listening.getAddress());
        // On Linux an accepted socket does not take over the non-blocking mode, so it is set by
        // hand. Without it, a receive with nothing waiting would hang.
        ASSERT_TRUE(server.setOptions(Socket::NonBlocking, 1));
    }

private:
    std::list<Socket> m_sockets;
};

TEST_F(SocketTest, ListenerTakesTheRequestedBacklog)
{
    struct Case {
        unsigned int backlog;
        unsigned int held;
    };
    // The system cuts the backlog to its own limit, so the first row needs a limit of at least
    // 128.
    Case const cases[] = {{Socket::DefaultBacklog, 128}, {5, 5}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.backlog);
        Socket const socket = listener(c.backlog);
        EXPECT_EQ(listenBacklog(socket), c.held);
        NetAddress const local = socket.getAddress();
        EXPECT_EQ(local.getIp(), Loopback);
        // Port 0 was asked for, so any other number shows that getAddress reports the port really
        // assigned.
        EXPECT_NE(local.getPort(), 0);
    }
}

TEST_F(SocketTest, NonBlockingConnectSendAndReceive)
{
    Socket client;
    Socket server;
    ASSERT_NO_FATAL_FAILURE(connectedPair(client, server));

    unsigned char buffer[64];
    bool wouldBlock = false;
    // receive returns 0 both when nothing is waiting and when the peer has closed. Only wouldBlock
    // tells them apart: true means try again later, false means the end.
    EXPECT_EQ(server.receive(buffer, sizeof buffer, &wouldBlock), 0);
    EXPECT_TRUE(wouldBlock);
    EXPECT_EQ(server.isReceiveReady(0), 0);

    EXPECT_EQ(client.isSendReady(Patience), 1);
    EXPECT_EQ(client.send(bytes("hello"), 5), 5);
    ASSERT_EQ(server.isReceiveReady(Patience), 1);
    // The flag is still true from the call above, so this also shows that a successful receive
    // resets it.
    EXPECT_EQ(server.receive(buffer, sizeof buffer, &wouldBlock), 5);
    EXPECT_FALSE(wouldBlock);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "hello");

    EXPECT_EQ(server.send(bytes("back"), 4), 4);
    ASSERT_EQ(client.isReceiveReady(Patience), 1);
    EXPECT_EQ(client.receive(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "back");
    EXPECT_EQ(server.isErrorFlagged(0), 0);
}

TEST_F(SocketTest, PeerThatClosesReadsAsEndAndSendingToItFails)
{
    Socket client;
    Socket server;
    ASSERT_NO_FATAL_FAILURE(connectedPair(client, server));

    ASSERT_TRUE(client.close());
    EXPECT_FALSE(client.isValid());
    // The end of a connection counts as readable, so a waiting reader wakes up and then finds it
    // through a receive of 0.
    ASSERT_EQ(server.isReceiveReady(Patience), 1);
    unsigned char buffer[16];
    bool wouldBlock = true;
    EXPECT_EQ(server.receive(buffer, sizeof buffer, &wouldBlock), 0);
    EXPECT_FALSE(wouldBlock);

    // The first send may still be accepted; the peer's reset then makes
    // sending fail with an error instead of a signal that ends the process.
    long result = 0;
    // The short wait after each accepted send gives the reset time to arrive, and the limit of 100
    // attempts keeps the test from running forever if no error comes.
    for (int attempt = 0; attempt < 100 && result >= 0; ++attempt) {
        result = server.send(bytes("x"), 1);
        if (result >= 0)
            server.isErrorFlagged(10);
    }
    EXPECT_EQ(result, -1);
    // Read straight after the loop, before another system call can replace the error code.
    int const error = Socket::getError();
    EXPECT_TRUE(error == EPIPE || error == ECONNRESET) << std::strerror(error);
}

TEST_F(SocketTest, RefusedConnectionIsReported)
{
    // A port that was just free: bound, then closed without listening.
    Socket probe;
    ASSERT_TRUE(probe.create(1, Socket::NoOptions));
    ASSERT_TRUE(probe.bind(NetAddress(Loopback, 0)));
    NetAddress const closedPort = probe.getAddress();
    ASSERT_TRUE(probe.close());

    Socket& client = keep(Socket());
    ASSERT_TRUE(client.create(1, Socket::NonBlocking));
    int const started = client.connect(closedPort);
    // The system may refuse a loopback connection at once or only after connect has returned. Both
    // are valid: in the first case connect gives -1, in the second isConnected does.
    if (started == 0) {
        EXPECT_TRUE(Socket::isErrorConnectInProgress(Socket::getError()));
        EXPECT_EQ(client.isConnected(Patience), -1);
    } else {
        EXPECT_EQ(started, -1);
    }

    // A blocking connect waits for the outcome, so the refusal itself is available as the error
    // code.
    Socket& blocking = keep(Socket());
    ASSERT_TRUE(blocking.create(1, Socket::NoOptions));
    EXPECT_EQ(blocking.connect(closedPort), -1);
    EXPECT_EQ(Socket::getError(), ECONNREFUSED);
    EXPECT_FALSE(Socket::isErrorConnectInProgress(ECONNREFUSED));
}

TEST_F(SocketTest, DatagramsCarryTheSendersAddress)
{
    Socket& receiver = keep(Socket());
    // The first argument chooses the type: 0 makes a datagram socket, 1 a TCP one.
    ASSERT_TRUE(receiver.create(0, Socket::NonBlocking | Socket::ReuseAddress));
    ASSERT_TRUE(receiver.bind(NetAddress(Loopback, 0)));
    Socket& sender = keep(Socket());
    ASSERT_TRUE(sender.create(0, Socket::NoOptions));
    // Binding the sender gives it a definite address and port, which can be compared with what the
    // receiver sees.
    ASSERT_TRUE(sender.bind(NetAddress(Loopback, 0)));

    unsigned char buffer[16];
    // A recognisable start value shows that a receive without data returns 0 and leaves the
    // address untouched.
    NetAddress from(1, 1);
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from), 0);
    EXPECT_EQ(from, NetAddress(1, 1));

    EXPECT_EQ(sender.sendTo(bytes("ping"), 4, receiver.getAddress()), 4);
    ASSERT_EQ(receiver.isReceiveReady(Patience), 1);
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from), 4);
    EXPECT_EQ(from, sender.getAddress());
}

TEST_F(SocketTest, AppliesEachOption)
{
    Socket& udp = keep(Socket());
    ASSERT_TRUE(udp.create(0, Socket::NoOptions));
    // One value serves all the flags in a call. The 7 becomes the multicast TTL, while for the
    // switches it only means on, so they read back as 1.
    ASSERT_TRUE(udp.setOptions(Socket::Broadcast | Socket::NonBlocking | Socket::ReuseAddress | Socket::MulticastTtl
                                   | Socket::MulticastLoop,
                               7));
    // Timeouts are given in milliseconds: 1500 is stored as 1 second and 500000 microseconds.
    ASSERT_TRUE(udp.setOptions(Socket::SendTimeout | Socket::ReceiveTimeout, 1500));
    int const fd = udp.getSocketId();
    auto intOption = [fd](int level, int name) {
        // Starting at -1 keeps a failed query from passing for one of the expected values.
        int value = -1;
        socklen_t length = sizeof value;
        getsockopt(fd, level, name, &value, &length);
        return value;
    };
    auto timeOption = [fd](int name) {
        timeval value{};
        socklen_t length = sizeof value;
        getsockopt(fd, SOL_SOCKET, name, &value, &length);
        return value;
    };
    EXPECT_EQ(intOption(SOL_SOCKET, SO_BROADCAST), 1);
    EXPECT_EQ(intOption(SOL_SOCKET, SO_REUSEADDR), 1);
    EXPECT_EQ(intOption(IPPROTO_IP, IP_MULTICAST_TTL), 7);
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
    EXPECT_EQ(intOption(IPPROTO_IP, IP_MULTICAST_LOOP), 1);
    for (int name : {SO_SNDTIMEO, SO_RCVTIMEO}) {
        timeval const time = timeOption(name);
        EXPECT_EQ(time.tv_sec, 1);
        EXPECT_EQ(time.tv_usec, 500000);
    }

    ASSERT_TRUE(udp.setOptions(Socket::NonBlocking, 0));
    EXPECT_FALSE(fcntl(fd, F_GETFL) & O_NONBLOCK);

    Socket& tcp = keep(Socket());
    ASSERT_TRUE(tcp.create(1, Socket::KeepAlive));
    int const tcpFd = tcp.getSocketId();
    auto tcpOption = [tcpFd](int level, int name) {
        int value = -1;
        socklen_t length = sizeof value;
        getsockopt(tcpFd, level, name, &value, &length);
        return value;
    };
    EXPECT_EQ(tcpOption(SOL_SOCKET, SO_KEEPALIVE), 1);
    // create turns the option on with the value 1, which for keep-alive is also the idle time in
    // seconds. Callers who want a longer time set it afterwards, as done below with 45.
    EXPECT_EQ(tcpOption(IPPROTO_TCP, TCP_KEEPIDLE), 1);
    ASSERT_TRUE(tcp.setOptions(Socket::KeepAlive, 45));
    EXPECT_EQ(tcpOption(IPPROTO_TCP, TCP_KEEPIDLE), 45);
    // The value 0 switches keep-alive off and is not taken as an idle time.
    ASSERT_TRUE(tcp.setOptions(Socket::KeepAlive, 0));
    EXPECT_EQ(tcpOption(SOL_SOCKET, SO_KEEPALIVE), 0);

    // Keep-alive is a TCP setting: on a datagram socket it fails, after the
    // settings before it in the order were made.
    Socket& other = keep(Socket());
    ASSERT_TRUE(other.create(0, Socket::NoOptions));
    EXPECT_FALSE(other.setOptions(Socket::ReuseAddress | Socket::KeepAlive, 30));
    int reuse = 0;
    socklen_t reuseLength = sizeof reuse;
    getsockopt(other.getSocketId(), SOL_SOCKET, SO_REUSEADDR, &reuse, &reuseLength);
    EXPECT_EQ(reuse, 1);
    Socket failing;
    EXPECT_FALSE(failing.create(0, Socket::KeepAlive));
    // Closing after a failed create succeeds, so cleanup code need not know how far creation got.
    EXPECT_TRUE(failing.close());
}

TEST_F(SocketTest, CopiesShareTheDescriptor)
{
    Socket original;
    ASSERT_TRUE(original.create(1, Socket::NoOptions));
    Socket copy = original;
    ASSERT_EQ(copy.getSocketId(), original.getSocketId());
    ASSERT_TRUE(copy.close());
    // Closing one copy takes the descriptor away from all of them. The others see -1 and not an
    // old number that the system may hand out again.
    EXPECT_FALSE(original.isValid());
    EXPECT_EQ(original.getSocketId(), -1);
    // Closing again, and shutting down without a descriptor, both count as success.
    EXPECT_TRUE(original.close());
    EXPECT_TRUE(original.shutdown(2));

    // The last copy going away does not close the descriptor.
    int descriptor = -1;
    {
        Socket temporary;
        ASSERT_TRUE(temporary.create(0, Socket::NoOptions));
        descriptor = temporary.getSocketId();
        Socket another = temporary;
    }
    // Both copies are gone and the descriptor is still open, so whoever creates a Socket must
    // close it. The test does so with the plain system call, as no Socket refers to it any more.
    EXPECT_TRUE(isOpen(descriptor));
    ::close(descriptor);

    // Creating through one copy gives the new descriptor to every copy.
    Socket first;
    Socket second = first;
    ASSERT_TRUE(first.create(0, Socket::NoOptions));
    EXPECT_EQ(second.getSocketId(), first.getSocketId());
    EXPECT_TRUE(second.close());
}

// No program the client starts may hold its connections: each socket, the
// accepted ones too, closes as another program begins.
TEST_F(SocketTest, EverySocketClosesOnExec)
{
    Socket client;
    Socket server;
    connectedPair(client, server);
    Socket& datagram = keep(Socket());
    ASSERT_TRUE(datagram.create(0, Socket::NoOptions));
    Socket listening = listener();
    for (Socket const* socket : {&client, &server, &datagram, &listening}) {
        int const flags = fcntl(socket->getSocketId(), F_GETFD);
        // -1 has every bit set, so without this check a failed query would pass the flag test
        // below.
        ASSERT_NE(flags, -1);
        EXPECT_TRUE(flags & FD_CLOEXEC) << "socket " << socket->getSocketId();
    }
}

TEST_F(SocketTest, WithoutDescriptorEveryCallFails)
{
    Socket none;
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.isConnected(0), -1);
    EXPECT_EQ(none.isReceiveReady(0), -1);
    EXPECT_EQ(none.isSendReady(0), -1);
    EXPECT_EQ(none.getAddress(), NetAddress());
    EXPECT_EQ(none.getRemoteAddress(), NetAddress());
    unsigned char buffer[4];
    // Still true after the failed call, so a caller has to look at the result before the flag.
    bool wouldBlock = true;
    EXPECT_EQ(none.receive(buffer, sizeof buffer, &wouldBlock), -1);
    EXPECT_TRUE(wouldBlock);
    EXPECT_EQ(none.send(buffer, sizeof buffer), -1);
    // A failed accept must not overwrite the caller's address.
    NetAddress peer(7, 7);
    EXPECT_FALSE(none.accept(peer).isValid());
    EXPECT_EQ(peer, NetAddress(7, 7));
    EXPECT_FALSE(none.bind(NetAddress(Loopback, 0)));
    EXPECT_EQ(none.connect(NetAddress(Loopback, 9)), -1);
    // Reports success even though there is no descriptor to work on.
    EXPECT_TRUE(none.setReceiveInterface(0));
}

TEST_F(SocketTest, ReadinessOfManyKeepsOnlyTheReadyOnes)
{
    Socket quietClient;
    Socket quietServer;
    ASSERT_NO_FATAL_FAILURE(connectedPair(quietClient, quietServer));
    Socket busyClient;
    Socket busyServer;
    ASSERT_NO_FATAL_FAILURE(connectedPair(busyClient, busyServer));
    ASSERT_EQ(busyClient.send(bytes("x"), 1), 1);
    ASSERT_EQ(busyServer.isReceiveReady(Patience), 1);

    int const quiet = quietServer.getSocketId();
    int const busy = busyServer.getSocketId();

    // The list is both input and output: the call removes the descriptors that are not ready and
    // returns how many remain. A caller that waits again has to fill the list anew. The order of
    // those that stay is kept.
    std::vector<int> list{quiet, busy};
    EXPECT_EQ(Socket::isReceiveReady(list, Patience), 1);
    EXPECT_EQ(list, std::vector<int>{busy});

    list = {busy, quiet};
    EXPECT_EQ(Socket::isSendReady(list, Patience), 2);
    EXPECT_EQ(list, (std::vector<int>{busy, quiet}));

    list = {quiet};
    EXPECT_EQ(Socket::isReceiveReady(list, 0), 0);
    EXPECT_TRUE(list.empty());

    // A negative entry makes the call fail and leaves the list as it was, unlike the stale
    // descriptor below, where the list comes back empty.
    list = {quiet, -1, busy};
    EXPECT_EQ(Socket::isReceiveReady(list, Patience), -1);
    EXPECT_EQ(list, (std::vector<int>{quiet, -1, busy}));

    list.clear();
    EXPECT_EQ(Socket::isErrorFlagged(list, 0), 0);

    // A descriptor closed behind the list's back makes select fail.
    int const stale = ::dup(quiet);
    ::close(stale);
    // Duplicating and closing gives a number that was valid a moment ago and is now surely not
    // open.
    list = {busy, stale};
    EXPECT_EQ(Socket::isReceiveReady(list, 0), -1);
    EXPECT_TRUE(list.empty());
}

// A client with many connections gets descriptors of 1024 and more, beyond
// what select can hold: such sockets are waited on like any other.
TEST_F(SocketTest, DescriptorsBeyondSelectsRangeAreWaitedOn)
{
    int const high = 1500;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // The limit is one more than the highest descriptor allowed. The test uses 1500 and 1501, so
    // it needs 1502.
    rlim_t const needed = rlim_t(high) + 2;
    // The soft limit can be raised without privileges up to the hard one. It stays raised for the
    // rest of the process.
    if (limit.rlim_cur < needed && limit.rlim_max >= needed) {
        limit.rlim_cur = needed;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    if (limit.rlim_cur < needed)
        GTEST_SKIP() << "the process may not open descriptor " << high + 1;

    // A listener moved to a high number: the connection waiting on it is seen.
    Socket const listening = listener();
    // Now two numbers refer to the same listening socket, so a client connecting to the original
    // address is also seen through the high one.
    ASSERT_EQ(::dup2(listening.getSocketId(), high), high);
    // Wraps a descriptor that already exists. Both numbers have to be closed, and keep takes care
    // of the high one.
    Socket highListener = keep(Socket(high));
    Socket& client = keep(Socket());
    ASSERT_TRUE(client.create(1, Socket::NonBlocking));
    ASSERT_GE(client.connect(listening.getAddress()), 0);
    EXPECT_EQ(highListener.isAcceptReady(Patience), 1);
    NetAddress peer;
    Socket accepted = keep(highListener.accept(peer));
    ASSERT_TRUE(accepted.isValid());

    // A connected socket at a high number: readable once data came, and
    // found in a list beside a low one.
    EXPECT_EQ(client.isConnected(Patience), 1);
    ASSERT_EQ(::dup2(accepted.getSocketId(), high + 1), high + 1) << std::strerror(errno);
    Socket highServer = keep(Socket(high + 1));
    EXPECT_EQ(highServer.isReceiveReady(0), 0);
    ASSERT_EQ(client.send(bytes("x"), 1), 1);
    EXPECT_EQ(highServer.isReceiveReady(Patience), 1);
    // Two entries name the same connection, whose byte is still unread, so both are ready. The
    // third is the listener, whose only waiting client was accepted above, so it is dropped.
    std::vector<int> list{high + 1, accepted.getSocketId(), high};
    EXPECT_EQ(Socket::isReceiveReady(list, Patience), 2);
    EXPECT_EQ(list, (std::vector<int>{high + 1, accepted.getSocketId()}));
    list = {high + 1};
    EXPECT_EQ(Socket::isSendReady(list, Patience), 1);
    EXPECT_EQ(list, std::vector<int>{high + 1});
}

TEST_F(SocketTest, ShutdownStopsSending)
{
    Socket client;
    Socket server;
    ASSERT_NO_FATAL_FAILURE(connectedPair(client, server));
    // Closes only the sending direction. The client keeps its descriptor, but its next send fails.
    ASSERT_TRUE(client.shutdown(1));
    EXPECT_EQ(client.send(bytes("x"), 1), -1);
    ASSERT_EQ(server.isReceiveReady(Patience), 1);
    unsigned char buffer[4];
    bool wouldBlock = true;
    // The server sees the same as after a full close: 0 bytes with wouldBlock false.
    EXPECT_EQ(server.receive(buffer, sizeof buffer, &wouldBlock), 0);
    EXPECT_FALSE(wouldBlock);
}

} // namespace
