/*
 * Wraps the system's IPv4 socket calls and turns their outcomes into small results, leaving the
 * reason for a failure in errno for getError(). Addresses pass through two converters between
 * NetAddress and sockaddr_in, and the readiness tests all end in waitReady(), which polls and
 * filters a list of descriptors. The descriptor lives in data shared by all copies of a handle, so
 * create() and close() through one copy change it for the others. A non-blocking connection starts
 * with connect() and is settled by isConnected().
 */
#include "socket.h"

#include "network.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// getNetPort() and getNetIp() are stored as they come, so they must already be in network byte
// order.
sockaddr_in toSockaddr(NetAddress const& address)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = address.getNetPort();
    result.sin_addr.s_addr = address.getNetIp();
    return result;
}

NetAddress fromSockaddr(sockaddr_in const& address)
{
    return NetAddress(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port));
}

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

bool setIntOption(int descriptor, int level, int name, int value)
{
    return setsockopt(descriptor, level, name, &value, sizeof value) == 0;
}

// Splits the time because tv_usec must stay below one million: 1500 ms becomes 1 s and 500000 us.
// A value of 0 means no time limit to the system.
bool setTimeOption(int descriptor, int name, unsigned int milliseconds)
{
    timeval time{};
    time.tv_sec = static_cast<time_t>(milliseconds / 1000);
    time.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return setsockopt(descriptor, SOL_SOCKET, name, &time, sizeof time) == 0;
}

bool setKeepAlive(int descriptor, unsigned int idleSeconds)
{
    // The system refuses an idle time of 0, and it would not matter with
    // keep-alive off.
    if (idleSeconds != 0 && !setIntOption(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, static_cast<int>(idleSeconds)))
        return false;
    // With 60 the idle time is set first and keep-alive then switched on; with 0 it is only
    // switched off, and the idle time set earlier stays.
    return setIntOption(descriptor, SOL_SOCKET, SO_KEEPALIVE, idleSeconds != 0 ? 1 : 0);
}

enum class Readiness { Send, Receive, Error };

// The poll events that select would count as ready in each of its three
// sets, so that the tests keep select's meaning (an error pending on a socket
// makes it readable and writable; the exception set is urgent data).
short readyEvents(Readiness readiness)
{
    switch (readiness) {
    case Readiness::Send:
        return POLLOUT | POLLWRNORM | POLLWRBAND | POLLERR;
    case Readiness::Receive:
        return POLLIN | POLLRDNORM | POLLRDBAND | POLLHUP | POLLERR;
    case Readiness::Error:
        return POLLPRI;
    }
    return 0;
}

// Waits with poll rather than select: select cannot hold a descriptor of
// FD_SETSIZE (1024) or more, which a client with many connections reaches,
// and such a socket would never be seen ready.
int waitReady(std::vector<int>& descriptors, int timeoutMs, Readiness readiness)
{
    // poll skips negative descriptors without an error, so a handle with no descriptor would just
    // wait out the time. It is refused here, before the list is touched.
    for (int descriptor : descriptors) {
        if (descriptor < 0)
            return -1;
    }

    short const wanted = readyEvents(readiness);
    std::vector<pollfd> polled;
    polled.reserve(descriptors.size());
    for (int descriptor : descriptors)
        polled.push_back(pollfd{descriptor, wanted, 0});

    // poll waits without limit on a negative time, so only Infinite may become -1. Any other
    // negative value is raised to 0, which tests once and returns at once.
    int const limit = timeoutMs == Socket::Infinite ? -1 : std::max(timeoutMs, 0);
    int const result = ::poll(polled.data(), nfds_t(polled.size()), limit);
    if (result < 0) {
        descriptors.clear();
        return result;
    }
    std::vector<int> ready;
    for (pollfd const& entry : polled) {
        // A descriptor that is not open fails the whole wait, as with select.
        if (entry.revents & POLLNVAL) {
            descriptors.clear();
            // poll itself succeeded and set no error, so getError() needs one put here.
            errno = EBADF;
            return -1;
        }
        if (entry.revents & wanted)
            ready.push_back(entry.fd);
    }
    // The order of the caller's list is kept: {5, 7, 9} with 9 and 5 ready becomes {5, 9}, and 2
    // is returned.
    descriptors.swap(ready);
    return int(descriptors.size());
}

int waitOne(int descriptor, int timeoutMs, Readiness readiness)
{
    std::vector<int> descriptors{descriptor};
    return waitReady(descriptors, timeoutMs, readiness);
}

} // namespace

Socket::Socket()
    : m_data(boost::make_shared<SocketData>())
{
}

Socket::Socket(int descriptor)
    : Socket()
{
    m_data->descriptor = descriptor;
}

// A descriptor held before is overwritten, not closed, so close() must come first if there was
// one. When an option fails the new descriptor stays in the handle, and the caller still has to
// close it.
bool Socket::create(unsigned int stream, SocketOption options)
{
    // No program the client starts holds its connections.
    int const descriptor = ::socket(AF_INET, (stream != 0 ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    m_data->descriptor = descriptor;
    return setOptions(options, 1);
}

// One value serves every set bit, so bits are best combined only where it suits them all:
// NonBlocking with KeepAlive and 60 gives a non-blocking socket with 60 idle seconds, and 0 turns
// both off. Through create() the value is 1, which for the time-outs means a single millisecond.
bool Socket::setOptions(SocketOption options, unsigned int value)
{
    int const descriptor = m_data->descriptor;
    int const intValue = static_cast<int>(value);
    if ((options & Broadcast) && !setIntOption(descriptor, SOL_SOCKET, SO_BROADCAST, intValue))
        return false;
    if (options & NonBlocking) {
        int nonBlocking = value != 0 ? 1 : 0;
        if (ioctl(descriptor, FIONBIO, &nonBlocking) != 0)
            return false;
    }
    if ((options & ReuseAddress) && !setIntOption(descriptor, SOL_SOCKET, SO_REUSEADDR, intValue))
        return false;
    if ((options & MulticastTtl) && !setIntOption(descriptor, IPPROTO_IP, IP_MULTICAST_TTL, intValue))
        return false;
    if ((options & MulticastLoop) && !setIntOption(descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, intValue))
        return false;
    if ((options & SendTimeout) && !setTimeOption(descriptor, SO_SNDTIMEO, value))
        return false;
    if ((options & ReceiveTimeout) && !setTimeOption(descriptor, SO_RCVTIMEO, value))
        return false;
    if ((options & KeepAlive) && !setKeepAlive(descriptor, value))
        return false;
    return true;
}

bool Socket::bind(NetAddress const& address, unsigned int)
{
    sockaddr_in const local = toSockaddr(address);
    return ::bind(m_data->descriptor, reinterpret_cast<sockaddr const*>(&local), sizeof local) == 0;
}

bool Socket::listen(unsigned int backlog)
{
    // DefaultBacklog has to be caught before the cast, which would turn it into a negative number.
    int const queue = backlog == DefaultBacklog ? 128 : static_cast<int>(backlog);
    return ::listen(m_data->descriptor, queue) == 0;
}

int Socket::connect(NetAddress const& address)
{
    sockaddr_in const remote = toSockaddr(address);
    if (::connect(m_data->descriptor, reinterpret_cast<sockaddr const*>(&remote), sizeof remote) == 0)
        return 1;
    // After 0 the outcome is still open; isConnected() waits for it and tells success from
    // failure.
    return errno == EINPROGRESS ? 0 : -1;
}

Socket Socket::accept(NetAddress& peer)
{
    sockaddr_in remote{};
    socklen_t length = sizeof remote;
    // Neither close-on-exec nor, on Linux, non-blocking mode passes from the listening socket to
    // the accepted one. The first is requested here; the second is left to the caller's
    // setOptions().
    int const descriptor = ::accept4(m_data->descriptor, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_CLOEXEC);
    if (descriptor < 0)
        return Socket();
    peer = fromSockaddr(remote);
    return Socket(descriptor);
}

long Socket::send(unsigned char const* data, unsigned long length)
{
    // The system may take fewer bytes than offered, so the caller must send the rest from data
    // plus the returned count.
    ssize_t const sent = ::send(m_data->descriptor, data, length, MSG_NOSIGNAL);
    if (sent >= 0)
        return sent;
    return wouldBlock(errno) ? 0 : -1;
}

long Socket::sendTo(unsigned char const* data, unsigned long length, NetAddress const& address)
{
    sockaddr_in const remote = toSockaddr(address);
    ssize_t const sent = ::sendto(m_data->descriptor, data, length, MSG_NOSIGNAL,
                                  reinterpret_cast<sockaddr const*>(&remote), sizeof remote);
    if (sent >= 0)
        return sent;
    return wouldBlock(errno) ? 0 : -1;
}

long Socket::receive(unsigned char* buffer, unsigned long length, bool* wouldBlockFlag)
{
    ssize_t const received = ::recv(m_data->descriptor, buffer, length, 0);
    if (received >= 0) {
        if (wouldBlockFlag)
            *wouldBlockFlag = false;
        return received;
    }
    if (!wouldBlock(errno))
        return -1;
    // This flag is what separates the 0 of a call that would block from the 0 of a closed
    // connection; without it the two look alike.
    if (wouldBlockFlag)
        *wouldBlockFlag = true;
    return 0;
}

long Socket::receiveFrom(unsigned char* buffer, unsigned long length, NetAddress& sender)
{
    sockaddr_in remote{};
    socklen_t size = sizeof remote;
    ssize_t const received = ::recvfrom(m_data->descriptor, buffer, length, 0, reinterpret_cast<sockaddr*>(&remote),
                                        &size);
    // An empty datagram also gives 0, but then sender is written, while a call that would block
    // leaves it as it was.
    if (received >= 0) {
        sender = fromSockaddr(remote);
        return received;
    }
    return wouldBlock(errno) ? 0 : -1;
}

int Socket::getError()
{
    // errno belongs to the calling thread and later calls may overwrite it, so it has to be read
    // there straight after the failure.
    return errno;
}

bool Socket::isErrorConnectInProgress(int error)
{
    return error == EINPROGRESS;
}

bool Socket::isValid() const
{
    return m_data->descriptor != -1;
}

int Socket::getSocketId() const
{
    return m_data->descriptor;
}

NetAddress Socket::getAddress() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // After a bind to port 0 this is how the port chosen by the system is learned.
    if (getsockname(m_data->descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return NetAddress();
    return fromSockaddr(local);
}

NetAddress Socket::getRemoteAddress() const
{
    sockaddr_in remote{};
    socklen_t length = sizeof remote;
    if (getpeername(m_data->descriptor, reinterpret_cast<sockaddr*>(&remote), &length) != 0)
        return NetAddress();
    return fromSockaddr(remote);
}

bool Socket::shutdown(unsigned int how)
{
    if (!isValid())
        return true;
    int const mode = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
    // Acts on the connection itself and keeps the descriptor, so close() is still needed
    // afterwards.
    return ::shutdown(m_data->descriptor, mode) == 0;
}

bool Socket::close()
{
    int const descriptor = m_data->descriptor;
    if (descriptor == -1)
        return true;
    // Copies on other threads see -1 before the number can be reused.
    m_data->descriptor = -1;
    // The handle stays at -1 even if this reports a failure. Linux has released the number by
    // then, and closing it again could hit a descriptor opened since.
    return ::close(descriptor) == 0;
}

bool Socket::setMulticastGroupMembership(NetAddress const& group, bool join, unsigned int interfaceIndex)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = group.getNetIp();
    // The interface address is converted from host order, whereas getNetIp() above is already in
    // network order.
    request.imr_interface.s_addr = htonl(Network::getInterfaceIp(interfaceIndex));
    return setsockopt(m_data->descriptor, IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &request,
                      sizeof request)
        == 0;
}

bool Socket::setMulticastInterface(unsigned int interfaceAddress)
{
    in_addr address{};
    address.s_addr = htonl(interfaceAddress);
    return setsockopt(m_data->descriptor, IPPROTO_IP, IP_MULTICAST_IF, &address, sizeof address) == 0;
}

bool Socket::setReceiveInterface(unsigned int)
{
    return true;
}

int Socket::isSendReady(int timeoutMs) const
{
    return waitOne(m_data->descriptor, timeoutMs, Readiness::Send);
}

int Socket::isReceiveReady(int timeoutMs) const
{
    return waitOne(m_data->descriptor, timeoutMs, Readiness::Receive);
}

int Socket::isAcceptReady(int timeoutMs) const
{
    // A listening socket becomes readable when a connection is waiting to be accepted.
    return waitOne(m_data->descriptor, timeoutMs, Readiness::Receive);
}

int Socket::isErrorFlagged(int timeoutMs) const
{
    // Tests for urgent data alone; a connection that failed shows up through isConnected()
    // instead.
    return waitOne(m_data->descriptor, timeoutMs, Readiness::Error);
}

int Socket::isConnected(int timeoutMs) const
{
    if (!isValid())
        return -1;
    int const ready = isSendReady(timeoutMs);
    if (ready <= 0)
        return ready;
    int error = 0;
    socklen_t length = sizeof error;
    // A failed connect makes the socket writable too, so only SO_ERROR tells the outcome. Reading
    // it clears the pending error, so the caller must keep the first answer rather than ask again.
    if (getsockopt(m_data->descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return -1;
    return 1;
}

int Socket::isSendReady(std::vector<int>& descriptors, int timeoutMs)
{
    return waitReady(descriptors, timeoutMs, Readiness::Send);
}

int Socket::isReceiveReady(std::vector<int>& descriptors, int timeoutMs)
{
    return waitReady(descriptors, timeoutMs, Readiness::Receive);
}

int Socket::isErrorFlagged(std::vector<int>& descriptors, int timeoutMs)
{
    return waitReady(descriptors, timeoutMs, Readiness::Error);
}
