/*
 * Drives one connection attempt by polling: the first connect() creates the socket and starts, and
 * later calls check its state without blocking. Moves and release() leave an empty Socket behind,
 * so the source no longer closes the one handed on.
 */
#include "async_service_connection.h"

#include <utility>

AsyncServiceConnection::AsyncServiceConnection(NetAddress const& address)
    : m_address(address)
{
}

AsyncServiceConnection::~AsyncServiceConnection()
{
    close();
}

AsyncServiceConnection::AsyncServiceConnection(AsyncServiceConnection&& other) noexcept
    : m_address(other.m_address)
    , m_socket(std::exchange(other.m_socket, Socket()))
    , m_start(other.m_start)
    , m_pollsInProgress(other.m_pollsInProgress)
{
}

AsyncServiceConnection& AsyncServiceConnection::operator=(AsyncServiceConnection&& other) noexcept
{
    if (this != &other) {
        close();
        m_address = other.m_address;
        m_socket = std::exchange(other.m_socket, Socket());
        m_start = other.m_start;
        m_pollsInProgress = other.m_pollsInProgress;
    }
    return *this;
}

AsyncServiceConnection::Result AsyncServiceConnection::connect()
{
    if (m_start) {
        // Cleared before the socket is made, so a failed creation is not tried again: later calls
        // find no valid socket and answer Failed.
        m_start = false;
        if (!m_socket.create(1, Socket::NonBlocking)) {
            close();
            return Failed;
        }
        switch (m_socket.connect(m_address)) {
        case 1:
            return Connected;
        case 0:
            return InProgress;
        default:
            return Failed;
        }
    }
    if (!m_socket.isValid())
        return Failed;
    // Errors are checked first, because a socket whose connect failed can also become writable, as
    // a connected one does.
    if (m_socket.isErrorFlagged(0) == 1)
        return Failed;
    int const connected = m_socket.isConnected(0);
    if (connected < 0)
        return Failed;
    if (connected == 0) {
        ++m_pollsInProgress;
        return InProgress;
    }
    return Connected;
}

Socket AsyncServiceConnection::release()
{
    return std::exchange(m_socket, Socket());
}

void AsyncServiceConnection::close()
{
    if (m_socket.isValid())
        m_socket.close();
    m_socket = Socket();
}
