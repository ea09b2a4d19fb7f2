#pragma once

#include "net_address.h"

#include <boost/shared_ptr.hpp>

#include <vector>

// The descriptor shared by the copies of one Socket; -1 when there is none.
// Destroying it does not close the descriptor.
struct SocketData
{
    int descriptor = -1;
};

// A thin, copyable handle over an IPv4 socket descriptor, with readiness tests
// built on poll (any descriptor number). Copies share the descriptor: closing through one copy
// closes it for all, and destroying the last copy leaves the descriptor open,
// so every owner calls close() itself. Reports by results and never throws
// (except when the shared data cannot be allocated). A socket and its copies
// may be used from several threads only under the caller's own lock.
class Socket
{
public:
    // A bit mask; each set bit applies one setting with the value given to setOptions.
    enum SocketOption : unsigned int {
        NoOptions = 0x00,
        // ioctl(FIONBIO): non-zero makes the socket non-blocking.
        NonBlocking = 0x01,
        Broadcast = 0x02,
        ReuseAddress = 0x04,
        MulticastTtl = 0x08,
        MulticastLoop = 0x10,
        // Milliseconds.
        SendTimeout = 0x20,
        ReceiveTimeout = 0x40,
        // Idle seconds before the first probe; keep-alive is on exactly when the value is not 0.
        KeepAlive = 0x100,
    };

    // Waits without limit in the readiness tests.
    static constexpr int Infinite = 2147483647;
    // The backlog given to listen() that asks for the default of 128.
    static constexpr unsigned int DefaultBacklog = 0xFFFFFFFFu;

    Socket();
    // Takes the descriptor.
    explicit Socket(int descriptor);

    // A new socket, TCP when stream is non-zero, UDP when it is 0, which
    // replaces this handle's descriptor; then setOptions(options, 1). False
    // when it cannot be created or an option fails.
    bool create(unsigned int stream, SocketOption options);
    // Applies the set bits in the order Broadcast, NonBlocking, ReuseAddress,
    // MulticastTtl, MulticastLoop, SendTimeout, ReceiveTimeout, KeepAlive and
    // stops with false at the first failure (settings made stay).
    bool setOptions(SocketOption options, unsigned int value);

    bool bind(NetAddress const& address, unsigned int unused = 0);
    // DefaultBacklog gives a backlog of 128.
    bool listen(unsigned int backlog);
    // 1 connected, 0 in progress (a non-blocking socket), -1 on error.
    int connect(NetAddress const& address);
    // A socket with no descriptor on failure, leaving peer alone.
    Socket accept(NetAddress& peer);

    // The bytes sent; 0 when the call would block; -1 on any other error.
    // Sending to a closed peer reports an error rather than raising SIGPIPE.
    long send(unsigned char const* data, unsigned long length);
    long sendTo(unsigned char const* data, unsigned long length, NetAddress const& address);
    // The bytes received, 0 when the peer closed the connection. When the call
    // would block it returns 0 and sets *wouldBlock (if given) to true; on
    // success *wouldBlock becomes false; -1 on any other error, flag untouched.
    long receive(unsigned char* buffer, unsigned long length, bool* wouldBlock = nullptr);
    // The bytes received and the sender; 0 when the call would block; -1 on any other error.
    long receiveFrom(unsigned char* buffer, unsigned long length, NetAddress& sender);

    // The system error number of the last failing call (errno).
    static int getError();
    static bool isErrorConnectInProgress(int error);

    bool isValid() const;
    int getSocketId() const;

    // The local and the peer address; 0.0.0.0 port 0 on failure.
    NetAddress getAddress() const;
    NetAddress getRemoteAddress() const;

    // 0 stops receiving, 1 stops sending, any other value both. True when
    // there is no descriptor or the call succeeded.
    bool shutdown(unsigned int how);
    // Marks the shared descriptor -1, then closes it. True when there was no descriptor.
    bool close();

    // Joins or leaves the group on the address of interface number interfaceIndex.
    bool setMulticastGroupMembership(NetAddress const& group, bool join, unsigned int interfaceIndex);
    // The interface address in host order.
    bool setMulticastInterface(unsigned int interfaceAddress);
    // Nothing to do on this platform.
    bool setReceiveInterface(unsigned int interfaceIndex);

    // Each waits at most timeoutMs (Infinite: without limit) and returns 1
    // ready, 0 time-out, -1 error, with select's meaning of ready.
    int isSendReady(int timeoutMs) const;
    int isReceiveReady(int timeoutMs) const;
    int isAcceptReady(int timeoutMs) const;
    int isErrorFlagged(int timeoutMs) const;
    // For a connect in progress: -1 without a descriptor; waits for
    // writability, returning 0 on time-out and -1 on error; then 1 when the
    // connection was made, -1 when it failed.
    int isConnected(int timeoutMs) const;

    // Readiness of many descriptors. A negative descriptor in the list gives
    // -1 at once with the list unchanged. Otherwise the list is filtered in
    // place to the ready descriptors (in their order) and their number is
    // returned; when the wait fails (a descriptor that is not open among
    // them) the list is emptied and -1 returned. Descriptors of any number,
    // also 1024 and above, are waited on.
    static int isSendReady(std::vector<int>& descriptors, int timeoutMs);
    static int isReceiveReady(std::vector<int>& descriptors, int timeoutMs);
    static int isErrorFlagged(std::vector<int>& descriptors, int timeoutMs);

private:
    boost::shared_ptr<SocketData> m_data;
};

inline Socket::SocketOption operator|(Socket::SocketOption a, Socket::SocketOption b)
{
    return static_cast<Socket::SocketOption>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}
