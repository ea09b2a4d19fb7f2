#pragma once

#include "heartbeat_manager.h"
#include "tcp_connection.h"

#include <QThread>
#include <QUuid>

#include <cstdint>

class ProcessorComms;

// The connection manager's side of the heartbeat: owns the heartbeat thread
// and its manager and forwards calls from the GUI thread to it. Blocking
// calls wait until the manager has run them; the manager never waits for the
// GUI thread, so they cannot deadlock.
class HeartbeatComms
{
public:
    explicit HeartbeatComms(ProcessorComms& processorComms);
    ~HeartbeatComms();
    HeartbeatComms(HeartbeatComms const&) = delete;
    HeartbeatComms& operator=(HeartbeatComms const&) = delete;

    // Blocking: the port listened on, 0 when none of [startPort, endPort) could be.
    std::uint16_t startListening(std::uint16_t startPort, std::uint16_t endPort);
    // Blocking.
    void stopListening();
    // Blocking.
    void closeConnections();
    // Blocking, for at most the manager's bounded connect time.
    void createConnectionToServer(std::uint32_t ipAddress, std::uint16_t port, QUuid const& pairingId);
    // Queued.
    void cleanupHeartbeatConnection(QUuid const& pairingId);
    // Blocking, with result.
    bool checkHeartbeatConnectionExists(QUuid const& pairingId);
    // Queued.
    void setConnectedPeer(QUuid const& pairingId);
    // Blocking: the manager adopts the connection, its buffered state and pairing id.
    void transferTcpConnection(TcpConnection connection);
    // Queued towards the GUI thread: drop the main connection of the pairing id.
    void cleanupProcessorCommsConnection(QUuid const& pairingId);
    // Blocking. The period of the heartbeat timer, 1000 ms unless tests scale
    // it; a running timer takes the new period at once.
    void setHeartbeatInterval(int milliseconds);
    // Blocking. One tick of the heartbeat timer at once, for a test that
    // runs the heartbeat on its own clock.
    void tick();
    // Blocking. The ticks since the peer was last heard from.
    int missedHeartbeats();
    // Blocking. See HeartbeatManager::peerClosed.
    bool peerClosed();
    // Blocking. See HeartbeatManager::setSilent.
    void setSilent(bool silent);

private:
    template <typename F>
    void runBlocking(F&& function);

    ProcessorComms& m_processorComms;
    HeartbeatManager m_manager;
    QThread m_thread;
};
