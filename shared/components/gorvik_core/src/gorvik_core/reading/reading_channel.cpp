#include "reading_channel.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using ReadingFrame = ReadingChannel::Frame;

ReadingChannel::~ReadingChannel()
{
    close();
}

void ReadingChannel::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void ReadingChannel::hold(ReadingMessage const& message)
{
    if (message.fd >= 0 || message.payload.size() > ReadingMessage::maximumPayload)
        return;
    ReadingFrame const frame{message.type, quint32(message.payload.size()), m_read};
    m_held.append(reinterpret_cast<char const*>(&frame), int(sizeof frame));
    m_held.append(message.payload);
}

bool ReadingChannel::send(ReadingMessage const& message, std::function<bool()> const& cancelled)
{
    if (m_socket < 0 || message.payload.size() > ReadingMessage::maximumPayload)
        return false;
    QByteArray held = m_held;
    m_held.clear();
    // A descriptor travels with the first byte of its call, which must be
    // its own message's: the held messages then go ahead in a call of
    // their own.
    if (message.fd >= 0 && !held.isEmpty()) {
        struct iovec part{held.data(), size_t(held.size())};
        struct msghdr header{};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        if (!sendWhole(header, held.size(), cancelled))
            return false;
        held.clear();
    }
    ReadingFrame frame{message.type, quint32(message.payload.size()), m_read};
    // The messages held, the frame and its payload go in one call where the
    // socket takes them, and the descriptor with the frame's first byte.
    struct iovec parts[3] = {{held.data(), size_t(held.size())},
                             {&frame, sizeof frame},
                             {const_cast<char*>(message.payload.constData()), size_t(message.payload.size())}};
    struct msghdr header{};
    header.msg_iov = held.isEmpty() ? parts + 1 : parts;
    header.msg_iovlen = (held.isEmpty() ? 0 : 1) + (message.payload.isEmpty() ? 1 : 2);
    alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    if (message.fd >= 0) {
        std::memset(control, 0, sizeof control);
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        struct cmsghdr* const passed = CMSG_FIRSTHDR(&header);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(passed), &message.fd, sizeof(int));
    }
    return sendWhole(header, qint64(held.size()) + qint64(sizeof frame) + message.payload.size(), cancelled);
}

bool ReadingChannel::sendWhole(struct msghdr& header, qint64 left, std::function<bool()> const& cancelled)
{
    // With a cancel test, a side that takes nothing is waited for only while
    // the test allows.
    int const flags = MSG_NOSIGNAL | (cancelled ? MSG_DONTWAIT : 0);
    for (;;) {
        ssize_t const sent = ::sendmsg(m_socket, &header, flags);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitReady(POLLOUT, cancelled))
                return false;
            continue;
        }
        if (sent <= 0)
            return false;
        left -= sent;
        if (left == 0)
            return true;
        // What was taken is not sent again, nor the descriptor.
        header.msg_control = nullptr;
        header.msg_controllen = 0;
        size_t done = size_t(sent);
        while (header.msg_iovlen > 0 && done >= header.msg_iov[0].iov_len) {
            done -= header.msg_iov[0].iov_len;
            ++header.msg_iov;
            --header.msg_iovlen;
        }
        header.msg_iov[0].iov_base = static_cast<char*>(header.msg_iov[0].iov_base) + done;
        header.msg_iov[0].iov_len -= done;
    }
}

bool ReadingChannel::waitReady(short events, std::function<bool()> const& cancelled)
{
    if (!cancelled)
        return true;
    for (;;) {
        if (cancelled())
            return false;
        struct pollfd watched{m_socket, events, 0};
        int const ready = ::poll(&watched, 1, cancelCheckMs);
        if (ready > 0)
            return true;
    }
}

bool ReadingChannel::readExactly(char* data, qint64 size, std::function<bool()> const& cancelled, bool& wasCancelled)
{
    while (size > 0) {
        // What has come already is taken without waiting.
        ssize_t n = ::recv(m_socket, data, size_t(size), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitReady(POLLIN, cancelled)) {
                wasCancelled = true;
                return false;
            }
            n = ::recv(m_socket, data, size_t(size), 0);
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

ReadingChannel::Received ReadingChannel::receive(ReadingMessage& message, std::function<bool()> const& cancelled)
{
    message = ReadingMessage();
    if (m_socket < 0)
        return Received::Ended;
    if (cancelled && cancelled())
        return Received::Cancelled;
    ReadingFrame frame{};
    struct iovec part{&frame, sizeof frame};
    struct msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    // A message that has come already is taken without waiting.
    ssize_t got = ::recvmsg(m_socket, &header, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
    while (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (errno != EINTR && !waitReady(POLLIN, cancelled))
            return Received::Cancelled;
        header.msg_controllen = sizeof control;
        got = ::recvmsg(m_socket, &header, MSG_CMSG_CLOEXEC);
    }
    if (got <= 0)
        return Received::Ended;
    for (struct cmsghdr* passed = CMSG_FIRSTHDR(&header); passed; passed = CMSG_NXTHDR(&header, passed)) {
        if (passed->cmsg_level != SOL_SOCKET || passed->cmsg_type != SCM_RIGHTS)
            continue;
        // Every descriptor that came is taken, so that none leaks; a
        // message carries one at most.
        std::size_t const count = (passed->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(passed) + i * sizeof(int), sizeof fd);
            if (message.fd < 0)
                message.fd = fd;
            else
                ::close(fd);
        }
    }
    bool wasCancelled = false;
    // What is not a message is told as such, never as the connection's
    // end: the stream after it has no frames to trust, and a peer that
    // sends it is not doing what it was asked.
    m_breach.clear();
    if ((header.msg_flags & MSG_CTRUNC) != 0)
        m_breach = QStringLiteral("descriptors that do not fit a message");
    bool whole = m_breach.isEmpty()
                 && readExactly(reinterpret_cast<char*>(&frame) + got, qint64(sizeof frame) - got, cancelled,
                                wasCancelled);
    if (whole && qint64(frame.length) > ReadingMessage::maximumPayload) {
        m_breach = QStringLiteral("a message of %1 bytes, more than the largest of %2")
                       .arg(frame.length)
                       .arg(ReadingMessage::maximumPayload);
        whole = false;
    }
    if (whole) {
        message.type = frame.type;
        message.read = frame.read;
        message.payload.resize(int(frame.length));
        whole = readExactly(message.payload.data(), frame.length, cancelled, wasCancelled);
    }
    if (whole)
        return Received::Message;
    if (message.fd >= 0)
        ::close(message.fd);
    message = ReadingMessage();
    return !m_breach.isEmpty() ? Received::Breach : wasCancelled ? Received::Cancelled : Received::Ended;
}
