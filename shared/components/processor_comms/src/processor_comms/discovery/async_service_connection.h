#pragma once

#include <os/net_address.h>
#include <os/socket.h>

// One non-blocking connection attempt to a direct-connect address, polled
// until it connects or fails. Owns its socket until released: destruction and
// assignment close the socket it holds. Move-only; GUI thread.
class AsyncServiceConnection
{
public:
    enum Result { Connected = 0, Failed = 1, InProgress = 2 };

    explicit AsyncServiceConnection(NetAddress const& address);
    ~AsyncServiceConnection();
    AsyncServiceConnection(AsyncServiceConnection&& other) noexcept;
    AsyncServiceConnection& operator=(AsyncServiceConnection&& other) noexcept;
    AsyncServiceConnection(AsyncServiceConnection const&) = delete;
    AsyncServiceConnection& operator=(AsyncServiceConnection const&) = delete;

    // Starts the connect on the first call (making a non-blocking TCP socket;
    // Failed when it cannot be made), polls it (without waiting) on later ones.
    Result connect();

    NetAddress const& address() const { return m_address; }
    // Whether connect() was called: the attempt then holds a socket until it ends.
    bool isStarted() const { return !m_start; }
    // The connect() calls that found the attempt still in progress.
    int pollsInProgress() const { return m_pollsInProgress; }
    // Hands the socket over (after Connected); the attempt then holds none.
    Socket release();

private:
    void close();

    NetAddress m_address;
    Socket m_socket;
    bool m_start = true;
    int m_pollsInProgress = 0;
};
