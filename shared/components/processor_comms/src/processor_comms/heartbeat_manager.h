#pragma once

#include "socket_id.h"
#include "tcp_connection.h"

#include <os/socket.h>

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <vector>

class HeartbeatComms;
class ProcessorCommsPacket;
class QSocketNotifier;

// Lives on the heartbeat thread and owns the heartbeat connections: keeps the
// connected peer's heartbeat connection alive with a request per tick,
// answers the peer's requests, and drops a connection (and, through the
// connection manager, its main partner) when it fails or falls silent. On the
// processor side it also listens for heartbeat connections.
class HeartbeatManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int heartbeatInterval = 1000;
    // A heartbeat connect that takes longer than this fails.
    static constexpr int connectTimeoutMs = 3000;
    // The tick at which a silent peer is dropped; requests go out at the ticks
    // before it. A peer that said "DISCONNECT" is asked nothing more, but is
    // dropped the same when its main connection outlives that tick.
    static constexpr int missedHeartbeatLimit = 4;

    explicit HeartbeatManager(HeartbeatComms& comms);
    ~HeartbeatManager() override;

    // Everything below runs on the manager's thread.
    std::uint16_t startListening(std::uint16_t startPort, std::uint16_t endPort);
    void stopListening();
    void closeConnections();
    void createConnectionToServer(std::uint32_t ipAddress, std::uint16_t port, QUuid const& pairingId);
    void cleanupConnectionUsingPairingId(QUuid const& pairingId);
    bool checkHeartbeatConnectionExists(QUuid const& pairingId) const;
    void setConnectedPeer(QUuid const& pairingId);
    void transferTcpConnection(TcpConnection connection);
    // Takes effect at once, also on a timer already running.
    void setInterval(int milliseconds);
    // One tick of the heartbeat timer, at once: the clock of a test, which
    // sets an interval that no real tick reaches.
    void tick() { heartbeatTimedOut(); }
    // The ticks since the peer was last heard from.
    int missedHeartbeats() const { return m_missedHeartbeats; }
    // The peer said it was leaving, and the closing of its connection has
    // since been read (quietly: no error, no disconnect).
    bool peerClosed() const { return m_peerClosed; }
    // While silent the peer's requests go unanswered and no request is sent
    // or counted: the far side sees a processor that stopped responding.
    void setSilent(bool silent) { m_silent = silent; }
    // Stops listening, closes every connection and the timer.
    void shutdown();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void handleConnectRequest();
    void readyRead(int socketId);

private:
    void handleData(SocketId socketId);
    void addTcpConnection(Socket socket);
    QSocketNotifier* makeNotifier(int descriptor);
    void heartbeatTimedOut();
    void disconnectPeer();
    void sendPacket(Socket& socket, ProcessorCommsPacket const& packet, int timeoutMs);
    void onSocketError(SocketId socketId, QString const& extra);
    void cleanupConnection(std::vector<TcpConnection>::iterator it);
    std::vector<TcpConnection>::iterator findBySocketId(SocketId socketId);
    std::vector<TcpConnection>::iterator findByPairingId(QUuid const& pairingId);
    bool isPeer(Socket const& socket) const;
    void startTimer();
    void stopTimer();

    HeartbeatComms& m_comms;
    Socket m_listeningSocket;
    QSocketNotifier* m_listeningNotifier = nullptr;
    std::vector<TcpConnection> m_connections;
    Socket m_peerSocket;
    bool m_peerClosed = false;
    bool m_disconnectReceived = false;
    bool m_peerSocketFailed = false;
    int m_missedHeartbeats = 0;
    int m_heartbeatTimer = 0;
    int m_interval = heartbeatInterval;
    bool m_silent = false;
};
