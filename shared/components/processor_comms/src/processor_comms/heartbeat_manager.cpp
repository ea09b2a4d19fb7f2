/*
 * Keeps the heartbeat sockets and drops a peer that falls silent. Connections arrive by accept, by
 * an outgoing connect or by transfer, and a pairing id links each to its main connection.
 * setConnectedPeer picks one as the peer; the timer then sends requests and counts ticks, and
 * packets from the peer reset the count. At the limit, or on most socket errors, the connection is
 * removed and HeartbeatComms is asked to drop the main one. A failed send can erase an entry of
 * m_connections, so iterators must be looked up again after sending.
 */
#include "heartbeat_manager.h"

#include "heartbeat_comms.h"
#include "payloadless_packet.h"
#include "processor_comms_trace.h"
#include "single_value_packet.h"

#include <os/debug.h>
#include <os/logging.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <cstring>
#include <utility>

namespace {
constexpr int packetTimeoutMs = 50;
constexpr unsigned int heartbeatLogLevelTimeout = Logging::UserLogFlag | 2;
} // namespace

HeartbeatManager::HeartbeatManager(HeartbeatComms& comms)
    : m_comms(comms)
{
}

HeartbeatManager::~HeartbeatManager()
{
    // HeartbeatComms runs shutdown on the heartbeat thread before this; the second run then finds
    // no notifier, connection or timer left.
    shutdown();
}

void HeartbeatManager::shutdown()
{
    stopListening();
    closeConnections();
    stopTimer();
}

std::uint16_t HeartbeatManager::startListening(std::uint16_t startPort, std::uint16_t endPort)
{
    stopListening();
    // The end port is excluded: 5000 and 5003 try 5000, 5001 and 5002, and an empty range returns
    // 0.
    for (unsigned int port = startPort; port < endPort; ++port) {
        Socket socket;
        // A socket that cannot be created ends the search; a failed bind or listen moves on to the
        // next port.
        if (!socket.create(1, Socket::ReuseAddress))
            return 0;
        NetAddress any;
        any.setAnyAddress();
        any.setPort(static_cast<unsigned short>(port));
        if (socket.bind(any) && socket.listen(Socket::DefaultBacklog)) {
            m_listeningSocket = socket;
            m_listeningNotifier = new QSocketNotifier(socket.getSocketId(), QSocketNotifier::Read, this);
            connect(m_listeningNotifier, SIGNAL(activated(int)), this, SLOT(handleConnectRequest()));
            return static_cast<std::uint16_t>(port);
        }
        socket.close();
    }
    return 0;
}

void HeartbeatManager::stopListening()
{
    // The notifier goes before its descriptor is closed, so that it does not watch a closed or
    // reused one.
    delete m_listeningNotifier;
    m_listeningNotifier = nullptr;
    m_listeningSocket.close();
}

void HeartbeatManager::handleConnectRequest()
{
    while (m_listeningSocket.isValid() && m_listeningSocket.isAcceptReady(0) == 1) {
        NetAddress peer;
        Socket accepted = m_listeningSocket.accept(peer);
        if (!accepted.isValid())
            break;
        addTcpConnection(accepted);
    }
}

void HeartbeatManager::closeConnections()
{
    // The peer is told while its socket is still open and its entry still in the list.
    disconnectPeer();
    std::vector<TcpConnection> connections;
    connections.swap(m_connections);
    for (TcpConnection& connection : connections) {
        connection.cleanup();
        if (!connection.pairingId.isNull())
            m_comms.cleanupProcessorCommsConnection(connection.pairingId);
    }
}

void HeartbeatManager::createConnectionToServer(std::uint32_t ipAddress, std::uint16_t port, QUuid const& pairingId)
{
    // Connect without blocking and wait a bounded time, so that an unreachable
    // processor cannot hold this thread (and the GUI thread waiting on it) for
    // the system's whole connect time-out.
    Socket socket;
    bool connected = socket.create(1, Socket::NonBlocking);
    if (connected) {
        // A result of 0 is taken as a connect still under way, which gets up to connectTimeoutMs
        // to complete.
        int const result = socket.connect(NetAddress(ipAddress, port));
        connected = result == 1 || (result == 0 && socket.isConnected(connectTimeoutMs) == 1);
    }
    if (!connected) {
        socket.close();
        m_comms.cleanupProcessorCommsConnection(pairingId);
        return;
    }
    addTcpConnection(socket);
    // The id is set before anything is sent: a failing send removes the entry, and the main
    // connection is dropped along with it only if the entry has an id.
    m_connections.back().pairingId = pairingId;
    sendPacket(socket, HeartbeatCommsIdPacket(), packetTimeoutMs);
    sendPacket(socket, RemoteIdPacket(pairingId), packetTimeoutMs);
}

QSocketNotifier* HeartbeatManager::makeNotifier(int descriptor)
{
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, SIGNAL(activated(int)), this, SLOT(readyRead(int)));
    return notifier;
}

void HeartbeatManager::addTcpConnection(Socket socket)
{
    // Non-blocking, because sendPacket limits its time by its own clock, and a blocking send could
    // hold the thread past that.
    socket.setOptions(Socket::NonBlocking, 1);
    TcpConnection connection;
    connection.socket = socket;
    connection.notifier = makeNotifier(socket.getSocketId());
    m_connections.push_back(connection);
}

void HeartbeatManager::transferTcpConnection(TcpConnection connection)
{
    // A Qt notifier has to be used in the thread it lives in, so the connection gets a new one
    // made here.
    connection.notifier = makeNotifier(connection.socket.getSocketId());
    // Taken before the move below, after which the parameter can no longer be relied on for it.
    SocketId const id = connection.socket.getSocketId();
    m_connections.push_back(std::move(connection));
    // Bytes that arrived behind the hand-over packet raise no new notification.
    QMetaObject::invokeMethod(this, [this, id]() { handleData(id); }, Qt::QueuedConnection);
}

void HeartbeatManager::readyRead(int socketId)
{
    handleData(socketId);
}

bool HeartbeatManager::isPeer(Socket const& socket) const
{
    return m_peerSocket.isValid() && socket.getSocketId() == m_peerSocket.getSocketId();
}

void HeartbeatManager::handleData(SocketId socketId)
{
    // A queued call can arrive after its connection has been removed, so a missing entry is normal
    // here.
    auto it = findBySocketId(socketId);
    if (it == m_connections.end())
        return;
    if (isPeer(it->socket) && m_peerClosed)
        return;
    // Goes on until no whole packet is left: false from readPacket is an error, while an empty
    // pointer means waiting for more bytes.
    for (;;) {
        smart_ptr<ProcessorCommsPacket> packet;
        if (!it->readPacket(packet)) {
            onSocketError(socketId, QStringLiteral("[Remote]Heartbeat socket error while reading a packet on socket %1\n")
                                        .arg(socketId));
            return;
        }
        if (!packet)
            return;
        ProcessorCommsPacket::Type const type = packet->packetType();
        if (type == RemoteIdPacket::TypeCode)
            it->pairingId = static_cast<RemoteIdPacket const&>(*packet).value;
        if (isPeer(it->socket)) {
            // Whatever its type, a packet from the peer is a sign of life, not just a heartbeat
            // response.
            m_missedHeartbeats = 0;
            startTimer();
            if (type == HeartbeatRequestPacket::TypeCode && !m_silent) {
                // A copy, since a failed send can erase the entry and a reference into it would
                // dangle.
                Socket socket = it->socket;
                sendPacket(socket, HeartbeatResponsePacket(), packetTimeoutMs);
                // The send may have failed and removed the connection.
                it = findBySocketId(socketId);
                if (it == m_connections.end())
                    return;
            } else if (type == DisconnectPacket::TypeCode) {
                // No more requests: the peer said it is leaving. The timer
                // goes on counting, so that a peer that said so and then
                // keeps its main connection without a word is still dropped.
                m_disconnectReceived = true;
            }
        }
    }
}

void HeartbeatManager::setConnectedPeer(QUuid const& pairingId)
{
    // The old peer is dismissed first, even when the new id is the same; a null id therefore just
    // leaves no peer.
    disconnectPeer();
    if (pairingId.isNull())
        return;
    auto it = findByPairingId(pairingId);
    if (it == m_connections.end()) {
        // A peer without its heartbeat partner is not kept.
        m_comms.cleanupProcessorCommsConnection(pairingId);
        return;
    }
    m_peerSocket = it->socket;
    m_missedHeartbeats = 0;
    startTimer();
}

void HeartbeatManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_heartbeatTimer)
        heartbeatTimedOut();
    else
        QObject::timerEvent(event);
}

void HeartbeatManager::heartbeatTimedOut()
{
    // While silent, ticks are not counted either, so this side does not time out its peer.
    if (m_silent)
        return;
    if (!m_peerSocket.isValid()) {
        disconnectPeer();
        return;
    }
    // The count before this tick decides. Were the limit 5, ticks 1 to 4 would send requests and
    // tick 5, with missed at 4, would close the connection.
    int const missed = m_missedHeartbeats++;
    if (missed < missedHeartbeatLimit - 1) {
        if (m_disconnectReceived)
            return;
        // The first two requests are routine and need trace level 2; from missed 2 on, level 1 is
        // enough.
        if (_trace_Heartbeat >= (missed < 2 ? 2 : 1))
            _gDebugTrace(_trace_Heartbeat, "[Remote]Sending heartbeat request (missed %d)\n", missed);
        Socket socket = m_peerSocket;
        sendPacket(socket, HeartbeatRequestPacket(), packetTimeoutMs);
        return;
    }
    Logging::_gLog(heartbeatLogLevelTimeout, "[Remote]Closing socket due to heartbeat timeout");
    auto it = findBySocketId(m_peerSocket.getSocketId());
    if (it != m_connections.end())
        cleanupConnection(it);
    else
        disconnectPeer();
}

void HeartbeatManager::disconnectPeer()
{
    // The failed flag also ends a recursion: when this send fails, onSocketError can lead through
    // cleanupConnection back to this method, which then must not send again.
    if (m_peerSocket.isValid() && !m_peerSocketFailed) {
        Socket socket = m_peerSocket;
        sendPacket(socket, DisconnectPacket(), packetTimeoutMs);
    }
    // A peer that closed after announcing it was kept until now, so its main connection is dropped
    // here, before the resets below forget the flag and the socket.
    if (m_peerClosed) {
        auto it = findBySocketId(m_peerSocket.getSocketId());
        if (it != m_connections.end() && !it->pairingId.isNull())
            m_comms.cleanupProcessorCommsConnection(it->pairingId);
    }
    m_peerClosed = false;
    m_disconnectReceived = false;
    m_peerSocketFailed = false;
    // The entry stays in m_connections; removing it is left to cleanupConnection and
    // closeConnections.
    m_peerSocket = Socket();
    stopTimer();
}

void HeartbeatManager::sendPacket(Socket& socket, ProcessorCommsPacket const& packet, int timeoutMs)
{
    if (isPeer(socket) && m_peerClosed)
        return;
    QByteArray const bytes = packet.serialise();
    NetAddress const remote = socket.getRemoteAddress();
    // Without a remote address there is nobody to send to; the packet is dropped without reporting
    // an error.
    if (remote.getIp() == 0 || remote.getPort() == 0)
        return;
    auto const* data = reinterpret_cast<unsigned char const*>(bytes.constData());
    long const total = bytes.size();
    long sent = 0;
    qint64 remaining = timeoutMs;
    QElapsedTimer clock;
    clock.start();
    // A partial send continues where it stopped, until everything is sent, an error occurs or the
    // time is used up.
    while (sent < total) {
        long const n = socket.send(data + sent, static_cast<unsigned long>(total - sent));
        if (n < 0)
            break;
        sent += n;
        if (sent == total)
            break;
        socket.isSendReady(static_cast<int>(remaining));
        // restart returns the time since the previous round: of 50 ms, a 20 ms wait leaves 30 for
        // the next.
        remaining -= clock.restart();
        if (remaining <= 0)
            break;
    }
    // A packet sent in part would put the peer's reading out of step, so running out of time
    // counts as a socket error.
    if (sent < total) {
        SocketId const id = socket.getSocketId();
        onSocketError(id, QStringLiteral("[Remote]Failed to send all of the data on heartbeat socket %1 - sent %2 of %3 bytes\n")
                              .arg(id)
                              .arg(sent)
                              .arg(total));
    }
}

void HeartbeatManager::onSocketError(SocketId socketId, QString const& extra)
{
    // Read first, before later calls can replace the last error.
    int const error = Socket::getError();
    if (m_peerSocket.isValid() && socketId == m_peerSocket.getSocketId()) {
        m_peerSocketFailed = true;
        if (m_disconnectReceived) {
            // The peer said it was leaving: its closing is expected. The
            // connection stays until the peer changes, but a closed socket
            // would keep raising its notifier, so it is no longer watched.
            m_peerClosed = true;
            auto it = findBySocketId(socketId);
            if (it != m_connections.end() && it->notifier)
                it->notifier->setEnabled(false);
            return;
        }
    }
    Logging::_gLog(Logging::UserDebug,
                   QCoreApplication::translate("QObject", "A network error occurred on heartbeat socket: %1 (%2)")
                       .arg(error)
                       .arg(QString::fromLocal8Bit(std::strerror(error))));
    Logging::_gLog(Logging::UserDebug, extra);
    auto it = findBySocketId(socketId);
    if (it != m_connections.end())
        cleanupConnection(it);
}

void HeartbeatManager::cleanupConnectionUsingPairingId(QUuid const& pairingId)
{
    if (pairingId.isNull())
        return;
    auto it = findByPairingId(pairingId);
    if (it != m_connections.end())
        cleanupConnection(it);
}

void HeartbeatManager::cleanupConnection(std::vector<TcpConnection>::iterator it)
{
    SocketId const id = it->socket.getSocketId();
    if (isPeer(it->socket)) {
        disconnectPeer();
        // The farewell in disconnectPeer may itself fail and erase the entry, so the old iterator
        // cannot be used any more.
        it = findBySocketId(id);
        if (it == m_connections.end())
            return;
    }
    // The copy keeps the socket, notifier and pairing id usable after the erase.
    TcpConnection connection = *it;
    m_connections.erase(it);
    connection.cleanup();
    if (!connection.pairingId.isNull())
        m_comms.cleanupProcessorCommsConnection(connection.pairingId);
}

bool HeartbeatManager::checkHeartbeatConnectionExists(QUuid const& pairingId) const
{
    for (TcpConnection const& connection : m_connections)
        if (!pairingId.isNull() && connection.pairingId == pairingId)
            return true;
    return false;
}

std::vector<TcpConnection>::iterator HeartbeatManager::findBySocketId(SocketId socketId)
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        if (it->socket.getSocketId() == socketId)
            return it;
    return m_connections.end();
}

std::vector<TcpConnection>::iterator HeartbeatManager::findByPairingId(QUuid const& pairingId)
{
    // Connections that have not named their pairing id yet hold a null one; without this check the
    // first of them would match.
    if (pairingId.isNull())
        return m_connections.end();
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        if (it->pairingId == pairingId)
            return it;
    return m_connections.end();
}

void HeartbeatManager::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_heartbeatTimer != 0) {
        // Qt timers keep the period they were started with, so a running one is replaced; the
        // count of missed heartbeats is kept.
        killTimer(m_heartbeatTimer);
        m_heartbeatTimer = QObject::startTimer(m_interval, Qt::CoarseTimer);
    }
}

void HeartbeatManager::startTimer()
{
    // A running timer is left alone, so steady traffic from the peer does not keep pushing the
    // next tick back.
    if (m_heartbeatTimer == 0)
        m_heartbeatTimer = QObject::startTimer(m_interval, Qt::CoarseTimer);
}

void HeartbeatManager::stopTimer()
{
    if (m_heartbeatTimer != 0)
        killTimer(m_heartbeatTimer);
    // Zero marks that no timer runs, and the cleared count gives the next peer a full allowance of
    // ticks.
    m_heartbeatTimer = 0;
    m_missedHeartbeats = 0;
}
