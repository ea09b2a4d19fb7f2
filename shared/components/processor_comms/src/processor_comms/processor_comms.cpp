/*
 * Moves packets between the sockets and the rest of the program. A notifier starts handleData,
 * which takes whole packets off one connection and gives them to processPacket; that one answers
 * connection-level packets itself and passes the others to the delegate. Sends go through
 * sendData, which first writes out anything held for the same socket. The connection table, the
 * peer and the held bytes are shared with sending threads under m_connectionLock, which must be
 * recursive because sendPacket holds it while sendData takes it again. Failed sends are not
 * cleaned up on the spot but queued to this object's thread.
 */
#include "processor_comms.h"

#include "comm_message_conduit.h"
#include "comm_message_packet.h"
#include "payloadless_packet.h"
#include "processor_comms_delegate.h"
#include "processor_comms_trace.h"
#include "single_value_packet.h"
#include "system_packets.h"

#include <os/debug.h>
#include <os/logging.h>
#include <os/time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimerEvent>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {
ProcessorComms* s_processorCommsInstance = nullptr;

// Milliseconds of a monotonic clock, for the read time-out.
qint64 processorCommsMonotonicMs()
{
    // Started by the first call, so only differences between readings mean anything. A reading is
    // not negative, which leaves -1 free to mark a connection with no partial packet.
    static QElapsedTimer const clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

constexpr unsigned int logLevelTimeout = Logging::UserLogFlag | 2;

void trace(int level, char const* format, ...) __attribute__((format(printf, 2, 3)));
void trace(int level, char const* format, ...)
{
    if (_trace_ProcessorComms < level)
        return;
    va_list args;
    va_start(args, format);
    _gDebugTrace(_trace_ProcessorComms, format, args);
    va_end(args);
}
} // namespace

// Needed before a SocketId can travel in a queued call, as sendData does with onConnectionFailed;
// Qt must know the type to copy the argument.
void SocketIds::registerMetaType()
{
    qRegisterMetaType<SocketId>("SocketId");
}

ProcessorComms::ProcessorComms(ProcessorCommsDelegate* delegate)
    : m_delegate(delegate)
    , m_heartbeat(*this)
    , m_conduit(std::make_unique<CommMessageConduit>([this](CommMessagePacket& packet, unsigned int timeoutMs) {
        // Packets from the conduit take the holding path, so that a run of small ones made in one
        // turn of the event loop leaves in few writes.
        return holdForPeer(&packet, timeoutMs);
    }))
{
    SocketIds::registerMetaType();
}

ProcessorComms::~ProcessorComms()
{
    // Every owner closes its sockets: no descriptor outlives this object.
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    for (auto& entry : m_connections)
        entry.second.cleanup();
    m_connections.clear();
}

ProcessorComms* ProcessorComms::instance()
{
    return s_processorCommsInstance;
}

// Replaces the pointer without deleting the earlier object. The object set last is deleted by
// cleanup(), so it must come from new.
void ProcessorComms::setInstance(ProcessorComms* comms)
{
    s_processorCommsInstance = comms;
}

void ProcessorComms::cleanup()
{
    if (!s_processorCommsInstance)
        return;
    s_processorCommsInstance->stop();
    delete s_processorCommsInstance;
    s_processorCommsInstance = nullptr;
}

void ProcessorComms::start() {}

// Closes everything without telling the delegate and without emitting peerChanged; the peer is
// reset directly rather than through setConnectedPeer.
void ProcessorComms::stop()
{
    // Sent before the close, as it would have been without holding.
    writeHeld();
    m_heartbeat.closeConnections();
    {
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        for (auto& entry : m_connections)
            entry.second.cleanup();
        m_connections.clear();
        // Read by other threads' sends under this lock (isSendReady).
        m_peer = SocketIds::NoConnection;
    }
    stopHeartbeatTimer();
    m_heartbeatOnMain = false;
    // With no connections left this finds no partial packet and ends the read time-out timer.
    updateReadTimeoutTimer();
}

void ProcessorComms::addConnection(Socket& socket)
{
    // Reads and first send attempts must return at once: both run with the connection lock held,
    // and a blocking call would stop every other user of the table.
    socket.setOptions(Socket::NonBlocking, 1);
    int const id = socket.getSocketId();
    // Requests and answers are small packets, often several in a row: held
    // back until the previous one is acknowledged, each would wait for the
    // peer's delayed acknowledgement. Every send is a whole packet (or a run
    // of chunks), so nothing is gained by holding them.
    int const noDelay = 1;
    ::setsockopt(id, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    auto* notifier = new QSocketNotifier(id, QSocketNotifier::Read, this);
    connect(notifier, SIGNAL(activated(int)), this, SLOT(readyRead(int)));
    TcpConnection connection;
    connection.socket = socket;
    connection.notifier = notifier;
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    // The system gives descriptor numbers out again after a close. The serial tells two
    // connections with the same number apart, for held bytes and for queued failures.
    connection.serial = m_nextConnectionSerial++;
    auto it = m_connections.find(id);
    // Only the old entry's notifier is removed. Its descriptor has the same number as the new
    // connection's, so closing it here would close the new one.
    if (it != m_connections.end() && it->second.notifier != notifier)
        delete it->second.notifier;
    m_connections[id] = connection;
}

void ProcessorComms::setConnectionPairingId(int socketId, QUuid const& pairingId)
{
    if (socketId == SocketIds::NoConnection)
        return;
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    auto it = m_connections.find(socketId);
    if (it != m_connections.end())
        it->second.pairingId = pairingId;
}

// A null id comes back both for an unknown socket and for a connection that has not been paired
// yet.
QUuid ProcessorComms::findPairingIdBySocketId(int socketId) const
{
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    auto it = m_connections.find(socketId);
    return it == m_connections.end() ? QUuid() : it->second.pairingId;
}

int ProcessorComms::findSocketIdByPairingId(QUuid const& pairingId) const
{
    // A null id pairs nothing: it must not pick an unpaired connection.
    if (pairingId.isNull())
        return SocketIds::NoConnection;
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    for (auto const& entry : m_connections)
        if (entry.second.pairingId == pairingId)
            return entry.first;
    return SocketIds::NoConnection;
}

int ProcessorComms::findSocketIdByNetAddress(NetAddress const& address) const
{
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    for (auto const& entry : m_connections)
        if (entry.second.socket.getRemoteAddress() == address)
            return entry.first;
    return SocketIds::NoConnection;
}

// Hands out a copy taken under the lock, so a caller can wait on it without holding the lock. The
// connection may be removed in the meantime.
Socket ProcessorComms::getSocket(int socketId) const
{
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    auto it = m_connections.find(socketId);
    return it == m_connections.end() ? Socket() : it->second.socket;
}

int ProcessorComms::connectionCount() const
{
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    return int(m_connections.size());
}

bool ProcessorComms::heartbeatConnectionExists(int socketId)
{
    QUuid const pairingId = findPairingIdBySocketId(socketId);
    return !pairingId.isNull() && m_heartbeat.checkHeartbeatConnectionExists(pairingId);
}

bool ProcessorComms::isSendReady(unsigned int target, unsigned int timeoutMs) const
{
    int id = int(target);
    if (id == SocketIds::ConnectedPeer) {
        // Called from the sending thread: the peer is written on the
        // window's, under the lock.
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        id = m_peer;
    }
    // The wait runs on a copy and outside the lock, so a slow peer does not hold up other threads
    // for the length of the time-out.
    Socket const socket = getSocket(id);
    return socket.isValid() && socket.isSendReady(int(timeoutMs)) == 1;
}

void ProcessorComms::readyRead(int socketId)
{
    handleData(socketId);
}

void ProcessorComms::handleData(SocketId socketId)
{
    // A packet handler may run an event loop, which can activate a notifier again. Such a call is
    // turned away so that packets are not processed inside one another; waitForAcknowledgement
    // lifts this guard on purpose.
    if (m_inDispatch)
        return;
    m_inDispatch = true;
    QString failure;
    // Replication fragments read one after another form a burst; it ends
    // before any other packet is processed.
    bool inBurst = false;
    m_connectionLock.lock();
    auto it = m_connections.find(socketId);
    bool enable = it != m_connections.end();
    if (enable) {
        // Off while this socket is read: the lock is released during processing, and a nested
        // event loop would otherwise report the same waiting bytes again and again.
        it->second.notifier->setEnabled(false);
        // The limit gives other sockets and events a turn when one peer sends without pause. What
        // is left over is picked up after the notifier is enabled again below.
        for (int handled = 0; handled < maxPacketsPerActivation;) {
            smart_ptr<ProcessorCommsPacket> packet;
            if (!it->second.readPacket(packet)) {
                failure = QStringLiteral("[Remote]Error while reading a packet on socket %1\n").arg(socketId);
                trace(2, "%s", qPrintable(failure));
                // The notifier stays off, and the connection is removed only after the loop, once
                // the lock is free.
                enable = false;
                break;
            }
            if (!packet)
                break;
            if (packet->packetType() == HeartbeatCommsIdPacket::TypeCode) {
                // A heartbeat connection that arrived on the main port: the
                // heartbeat thread takes it over, with whatever is buffered.
                TcpConnection connection = std::move(it->second);
                connection.notifier->setEnabled(false);
                // Deleted later because this code may be running inside the notifier's own signal.
                // The pointer is then cleared so that the heartbeat side does not receive an
                // object that belongs to this thread.
                connection.notifier->deleteLater();
                connection.notifier = nullptr;
                // Removed from the table before the hand-over, so that the socket has one owner at
                // a time.
                m_connections.erase(it);
                m_heartbeat.transferTcpConnection(std::move(connection));
                enable = false;
                break;
            }
            // Released by hand around the processing, since a handler may send, wait for a worker
            // or close connections. Nothing found in the table before this point may be used after
            // it.
            m_connectionLock.unlock();
            bool const replication = packet->packetType() == CommMessagePacket::TypeCode;
            if (replication != inBurst) {
                if (replication)
                    m_conduit->beginReceiveBurst();
                else
                    m_conduit->endReceiveBurst();
                inBurst = replication;
            }
            processPacket(socketId, packet.get());
            packet.reset();
            m_connectionLock.lock();
            ++handled;
            // The handler may have removed this entry or added others, so the old iterator cannot
            // be trusted.
            it = m_connections.find(socketId);
            if (it == m_connections.end()) {
                trace(1, "[Remote]Socket was closed while processing a packet\n");
                enable = false;
                break;
            }
            // Whichever packet of the peer was processed counts as a sign of life, not just a
            // heartbeat answer. Restarting after the processing also keeps a slow handler's time
            // from counting against the peer.
            if (socketId == m_peer && m_heartbeatOnMain)
                restartHeartbeatTimer();
        }
    }
    // Looked up afresh because the loop can end with the entry erased.
    it = m_connections.find(socketId);
    if (it != m_connections.end()) {
        // The start time is set once and kept for as long as each pass ends inside a packet;
        // further bytes do not move it. readTimeoutTick measures from it.
        if (it->second.builder.receivedCount() == 0)
            it->second.partialSince = -1;
        else if (it->second.partialSince < 0)
            it->second.partialSince = processorCommsMonotonicMs();
        if (enable) {
            it->second.notifier->setEnabled(true);
            resumeUnread(it->second);
        }
    }
    m_connectionLock.unlock();
    if (inBurst)
        m_conduit->endReceiveBurst();
    updateReadTimeoutTimer();
    // Outside the lock: the disconnect handler may wait for a worker that is
    // itself waiting to send.
    if (!failure.isEmpty())
        onSocketError(socketId, failure);
    // Cleared last, so that an event loop run by the disconnect handler cannot start another
    // dispatch.
    m_inDispatch = false;
}

void ProcessorComms::resumeUnread(TcpConnection const& connection)
{
    if (!connection.hasUnreadBytes())
        return;
    // A notifier reports only what is still in the socket, so bytes already taken out of it need a
    // call of their own. It is queued because handleData is still on the stack here and its guard
    // would refuse a direct call. Just the number is captured: if the connection has gone by then,
    // the lookup finds nothing.
    int const id = connection.socket.getSocketId();
    QMetaObject::invokeMethod(
        this, [this, id] { handleData(id); }, Qt::QueuedConnection);
}

// The order of the tests matters. An awaited packet is used up by the wait and does not reach the
// delegate as an ordinary packet; then come the types handled here, and only what remains can
// interrupt a file transfer and go to the delegate.
void ProcessorComms::processPacket(int socketId, ProcessorCommsPacket* packet)
{
    ProcessorCommsPacket::Type const type = packet->packetType();
    trace(2, "[Remote]Processing %s\n", ProcessorCommsPacket::typeStr(type));
    // Only the peer can acknowledge: another processor's packet of the same
    // type must not end the wait.
    if (m_awaitedType != 0 && type == m_awaitedType && socketId == m_peer) {
        trace(2, "[Remote]%s was acknowledged\n", ProcessorCommsPacket::typeStr(type));
        // Set before the loop is told to quit, because a time-out quits the same loop and this
        // flag is all that tells the two apart.
        m_acknowledged = true;
        if (type == PromptMessageResponsePacket::TypeCode && m_delegate)
            m_delegate->handlePromptResponse(static_cast<PromptMessageResponsePacket const*>(packet)->value);
        if (m_acknowledgementLoop)
            m_acknowledgementLoop->quit();
        return;
    }
    switch (type) {
    case 4: // FILE_HEADER
    case 5: // FILE_CHUNK
        receiveFilePacket(socketId, *packet);
        return;
    case HeartbeatRequestPacket::TypeCode:
        if (socketId == m_peer && !m_heartbeatSilent) {
            if (_trace_Heartbeat >= 2)
                _gDebugTrace(_trace_Heartbeat, "[Remote]Got heartbeat request\n");
            HeartbeatResponsePacket const response;
            sendPacket(unsigned(socketId), &response, packetTimeoutMs);
        }
        return;
    case HeartbeatResponsePacket::TypeCode:
        // Nothing to do here: handleData restarts the heartbeat timer for every packet it has
        // processed from the peer.
        return;
    case CommMessagePacket::TypeCode:
        // Replication is taken from the (full) peer only.
        if (socketId == m_peer && !m_softPeer)
            receiveCommMessage(*static_cast<CommMessagePacket const*>(packet));
        return;
    case RemoteIdPacket::TypeCode:
        setConnectionPairingId(socketId, static_cast<RemoteIdPacket const*>(packet)->value);
        return;
    default:
        break;
    }
    // Only a packet on the socket that is sending the file can break the transfer. The packet
    // itself is still delivered afterwards.
    if (isReceivingFile() && m_fileReceiveSocket == socketId && !packet->canInterleaveWithFileTransfer()) {
        Logging::_gLog(130, "Interleaved comms detected (%s) - aborting current file receive\n",
                       ProcessorCommsPacket::typeStr(type));
        abandonFileReceive();
    }
    if (m_delegate)
        m_delegate->handleProcessorCommsPacket(unsigned(socketId), packet);
}

// The caller must hold m_connectionLock, since the table is searched here without taking it.
bool ProcessorComms::sendToSocket(int socketId, QByteArray const& bytes, unsigned int timeoutMs)
{
    auto it = m_connections.find(socketId);
    if (it == m_connections.end())
        return false;
    Socket socket = it->second.socket;
    return sendData(socket, bytes, timeoutMs);
}

bool ProcessorComms::sendPacket(unsigned int target, ProcessorCommsPacket const* packet, unsigned int timeoutMs)
{
    QByteArray const bytes = packet->serialise();
    if (bytes.isEmpty())
        return false;
    ProcessorCommsPacket::Type const type = packet->packetType();
    if (_trace_ProcessorComms >= ProcessorCommsPacket::packetTypeTraceLevel(type))
        _gDebugTrace(_trace_ProcessorComms, "[Remote]Sending packet %s size %d\n", ProcessorCommsPacket::typeStr(type),
                     bytes.size());
    // Held across the whole send, so that packets from two threads cannot mix their bytes on one
    // socket. The price is that a slow receiver can delay other senders up to the time-out.
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    switch (int(target)) {
    case SocketIds::ConnectedPeer:
        // Having nobody to send to counts as success, so callers need not ask first. The same
        // holds for packets kept from a soft peer: a heartbeat request (15) is sent, while
        // ProjectSynced (132) is skipped and still returns true.
        if (m_peer == SocketIds::NoConnection)
            return true;
        // A soft peer hears only the connection-level packets.
        if (m_softPeer && type > 19)
            return true;
        return sendToSocket(m_peer, bytes, timeoutMs);
    case SocketIds::NoConnection:
        return false;
    case SocketIds::AllConnections: {
        // The ids are copied first so that the loop does not depend on the table staying unchanged
        // during the sends. Single failures are not reported to the caller.
        std::vector<int> ids;
        for (auto const& entry : m_connections)
            ids.push_back(entry.first);
        for (int id : ids)
            sendToSocket(id, bytes, timeoutMs);
        return true;
    }
    default:
        return sendToSocket(int(target), bytes, timeoutMs);
    }
}

// Serialises once for all targets. The targets are plain socket ids: the special values for the
// peer or for all connections are not translated here, and an id without a connection is skipped.
void ProcessorComms::sendPacket(std::set<unsigned int> const& targets, ProcessorCommsPacket const* packet,
                                unsigned int timeoutMs)
{
    QByteArray const bytes = packet->serialise();
    if (bytes.isEmpty())
        return;
    ProcessorCommsPacket::Type const type = packet->packetType();
    if (_trace_ProcessorComms >= ProcessorCommsPacket::packetTypeTraceLevel(type))
        _gDebugTrace(_trace_ProcessorComms, "[Remote]Sending broadcast packet %s size %d\n",
                     ProcessorCommsPacket::typeStr(type), bytes.size());
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    for (unsigned int target : targets)
        sendToSocket(int(target), bytes, timeoutMs);
}

// Joins the small packets of one event loop turn. For packets A, B and C made in a row, A is sent
// at once, B and C are collected in m_held, and the queued call writes both together. Other
// threads have no such turn and send directly.
bool ProcessorComms::holdForPeer(ProcessorCommsPacket const* packet, unsigned int timeoutMs)
{
    if (QThread::currentThread() != thread())
        return sendPacket(unsigned(SocketIds::ConnectedPeer), packet, timeoutMs);
    if (!m_heldWritePosted) {
        // The first of a turn goes at once, as a lone edit did before: a
        // caller that makes one and then waits for the peer without
        // returning to the event loop still sees it arrive. What follows
        // in the same turn is held.
        m_heldWritePosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the write, so that the next packet counts as the first of a new
                // turn.
                m_heldWritePosted = false;
                writeHeld();
            },
            Qt::QueuedConnection);
        return sendPacket(unsigned(SocketIds::ConnectedPeer), packet, timeoutMs);
    }
    QByteArray const bytes = packet->serialise();
    if (bytes.isEmpty())
        return false;
    ProcessorCommsPacket::Type const type = packet->packetType();
    if (_trace_ProcessorComms >= ProcessorCommsPacket::packetTypeTraceLevel(type))
        _gDebugTrace(_trace_ProcessorComms, "[Remote]Holding packet %s size %d\n", ProcessorCommsPacket::typeStr(type),
                     bytes.size());
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    if (m_peer == SocketIds::NoConnection || (m_softPeer && type > 19))
        return true;
    auto it = m_connections.find(m_peer);
    if (it == m_connections.end())
        return false;
    if (!m_held.isEmpty() && (m_heldSocket != m_peer || m_heldSerial != it->second.serial)) {
        // Held for an earlier peer: written first, as it would have gone first.
        writeHeld();
        // The write ran in between, so the entry is looked up again before its serial is used.
        it = m_connections.find(m_peer);
        if (it == m_connections.end())
            return false;
    }
    if (m_held.isEmpty()) {
        m_heldSocket = m_peer;
        m_heldSerial = it->second.serial;
        m_heldTimeoutMs = 0;
    }
    m_held += bytes;
    // One write covers all the held packets, so it gets the longest time-out that was asked for
    // among them.
    m_heldTimeoutMs = std::max(m_heldTimeoutMs, timeoutMs);
    if (m_held.size() >= heldBytesLimit)
        return writeHeld();
    return true;
}

bool ProcessorComms::writeHeld()
{
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    if (m_held.isEmpty())
        return true;
    QByteArray bytes;
    // Emptied before sending, because sendData calls writeHeldFor and so comes back here. Finding
    // nothing held, that inner call returns true and the recursion ends. It also means that bytes
    // which fail to go out are not kept for another try.
    bytes.swap(m_held);
    auto it = m_connections.find(m_heldSocket);
    // The connection went, and what was held for it with it.
    if (it == m_connections.end() || it->second.serial != m_heldSerial)
        return false;
    Socket socket = it->second.socket;
    if (sendData(socket, bytes, m_heldTimeoutMs))
        return true;
    Logging::_gLog(135, "Failed to send %d bytes of held packets", bytes.size());
    return false;
}

// Keeps the order on a socket: what was held goes before whatever is about to be sent. Bytes held
// for another socket stay where they are.
bool ProcessorComms::writeHeldFor(int socketId)
{
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    if (m_held.isEmpty() || m_heldSocket != socketId)
        return true;
    return writeHeld();
}

// Tries once without waiting, then waits for room and sends the rest until the time-out is used
// up. A false result after a started send also queues the removal of the connection: with half a
// packet on the wire, the peer would read the next header as the rest of this payload.
bool ProcessorComms::sendData(Socket& socket, QByteArray const& bytes, unsigned int timeoutMs)
{
    if (!writeHeldFor(socket.getSocketId()))
        return false;
    NetAddress const remote = socket.getRemoteAddress();
    if (remote.getIp() == 0 || remote.getPort() == 0)
        return false;
    auto const* data = reinterpret_cast<unsigned char const*>(bytes.constData());
    long const total = bytes.size();
    long sent = socket.send(data, static_cast<unsigned long>(total));
    if (sent == total)
        return true;
    bool timedOut = false;
    if (sent >= 0) {
        // A budget for the whole send, not for each wait: of 1000 ms, a round that took 300 leaves
        // 700 for the next.
        qint64 remaining = timeoutMs;
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            trace(2, "[Remote]Only sent %ld of %ld bytes - waiting for %lldms\n", sent, total,
                  static_cast<long long>(remaining));
            if (socket.isSendReady(static_cast<int>(remaining)) != 1) {
                timedOut = true;
                break;
            }
            long const n = socket.send(data + sent, static_cast<unsigned long>(total - sent));
            if (n < 0)
                break;
            sent += n;
            if (sent == total)
                return true;
            // restart() gives the time since the last round and begins the next. The minimum stops
            // the budget at 0: with 200 ms left and 250 passed, 200 is taken off.
            remaining -= std::min<qint64>(clock.restart(), remaining);
            if (remaining == 0) {
                timedOut = true;
                break;
            }
        }
    }
    int const id = socket.getSocketId();
    if (timedOut)
        trace(1, "Timed out sending data on socket %d - sent %ld of %ld bytes\n", id, sent, total);
    QString const text = QStringLiteral("[Remote]Failed to send all of the data on socket %1 - sent %2 of %3 bytes\n")
                             .arg(id)
                             .arg(std::max(sent, 0L))
                             .arg(total);
    trace(1, "%s", qPrintable(text));
    // One removal per connection, however many of its sends fail before the
    // event loop runs; the serial keeps the queued removal from closing a
    // later connection that is given the same descriptor.
    qulonglong serial = 0;
    {
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        auto it = m_connections.find(id);
        if (it != m_connections.end()) {
            if (it->second.failureQueued)
                return false;
            it->second.failureQueued = true;
            serial = it->second.serial;
        }
    }
    // Queued because the sender may be another thread or may hold the lock, while the clean-up
    // calls the delegate and must run on this object's thread without it.
    QMetaObject::invokeMethod(this, "onConnectionFailed", Qt::QueuedConnection, Q_ARG(SocketId, id),
                              Q_ARG(qulonglong, serial), Q_ARG(QString, text));
    return false;
}

// Runs a nested event loop until processPacket sees the type from the peer, the time-out fires or
// the peer changes; only the first returns true. A time-out of 0 sets no timer. Other packets are
// still processed meanwhile, so the caller's state may have changed on return.
bool ProcessorComms::waitForAcknowledgement(unsigned int type, unsigned int timeoutMs)
{
    trace(2, "[Remote]Waiting for %s\n", ProcessorCommsPacket::typeStr(ProcessorCommsPacket::Type(type)));
    m_awaitedType = type;
    m_acknowledged = false;
    QEventLoop loop;
    m_acknowledgementLoop = &loop;
    if (timeoutMs != 0)
        m_acknowledgementTimer = startTimer(int(timeoutMs), Qt::CoarseTimer);
    // Asked while a packet is being dispatched (an action that a packet
    // started): the dispatch guard would keep the answer in its socket until
    // the wait had timed out, so the peer's packets are read meanwhile.
    bool const nestedInDispatch = m_inDispatch;
    if (nestedInDispatch) {
        m_inDispatch = false;
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        auto it = m_connections.find(m_peer);
        if (it != m_connections.end() && it->second.notifier) {
            // handleData switched this notifier off for the packet now being processed. Without
            // switching it on again the answer would not be noticed.
            it->second.notifier->setEnabled(true);
            resumeUnread(it->second);
        }
    }
    if (!m_acknowledged)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The outer handleData is still running, so its guard is put back; the dispatches inside the
    // wait have cleared it.
    if (nestedInDispatch)
        m_inDispatch = true;
    // timerEvent sets the id to 0 when the timer fires, so a value other than 0 means it is still
    // running.
    if (m_acknowledgementTimer != 0)
        killTimer(m_acknowledgementTimer);
    m_acknowledgementTimer = 0;
    m_acknowledgementLoop = nullptr;
    bool const acknowledged = m_acknowledged;
    m_acknowledged = false;
    m_awaitedType = 0;
    return acknowledged;
}

void ProcessorComms::timerEvent(QTimerEvent* event)
{
    // Zero stands for no timer. Quitting without setting m_acknowledged makes the wait return
    // false.
    if (event->timerId() == m_acknowledgementTimer && m_acknowledgementTimer != 0) {
        trace(2, "[Remote]Timed out while waiting for %s\n",
              ProcessorCommsPacket::typeStr(ProcessorCommsPacket::Type(m_awaitedType)));
        killTimer(m_acknowledgementTimer);
        m_acknowledgementTimer = 0;
        if (m_acknowledgementLoop)
            m_acknowledgementLoop->quit();
    } else if (event->timerId() == m_heartbeatTimer && m_heartbeatTimer != 0) {
        heartbeatTick();
    } else if (event->timerId() == m_readTimeoutTimer && m_readTimeoutTimer != 0) {
        readTimeoutTick();
    } else {
        QObject::timerEvent(event);
    }
}

// Setting the same peer again does nothing, even with another `soft` value. The old heartbeat is
// stopped before the peer changes, so that its misses are not charged to the new one.
void ProcessorComms::setConnectedPeer(unsigned int socketId, bool soft)
{
    int const id = int(socketId);
    if (id == m_peer)
        return;
    m_heartbeat.setConnectedPeer(QUuid());
    if (m_heartbeatOnMain)
        stopHeartbeatTimer();
    {
        // Sends from other threads (the synchronisation thread's) read the
        // peer under this lock; only this thread writes it.
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        // Both are written under one lock, so a sending thread cannot see the new peer with the
        // old soft flag.
        m_peer = id;
        m_softPeer = soft;
    }
    if (id == SocketIds::NoConnection) {
        m_heartbeatOnMain = false;
    } else {
        // The pairing id decides who watches the peer: with one, the separate heartbeat connection
        // does; without one, this object's own timer sends requests over the main connection.
        QUuid const pairingId = findPairingIdBySocketId(id);
        if (pairingId.isNull()) {
            m_heartbeatOnMain = true;
            m_missedHeartbeats = 0;
            startHeartbeatTimer();
        } else {
            m_heartbeatOnMain = false;
            m_heartbeat.setConnectedPeer(pairingId);
        }
    }
    // Comes before the signal, so that listeners find the old peer's transfers already dropped.
    onPeerChanged();
    emit peerChanged();
}

void ProcessorComms::onPeerChanged()
{
    abandonFileReceive();
    // What the previous peer left half-sent can never be completed.
    m_conduit->dropPartialMessages();
    // Nor can an acknowledgement awaited from it come: the wait ends now.
    if (m_acknowledgementLoop)
        m_acknowledgementLoop->quit();
}

void ProcessorComms::startHeartbeatTimer()
{
    if (!m_heartbeatOnMain || m_heartbeatTimer != 0)
        return;
    if (_trace_Heartbeat >= 1)
        _gDebugTrace(_trace_Heartbeat, "[Remote]Heartbeat timer start\n");
    m_missedHeartbeats = 0;
    m_heartbeatTimer = startTimer(m_heartbeatInterval, Qt::CoarseTimer);
}

void ProcessorComms::stopHeartbeatTimer()
{
    if (m_heartbeatTimer == 0)
        return;
    if (_trace_Heartbeat >= 1)
        _gDebugTrace(_trace_Heartbeat, "[Remote]Heartbeat timer stop\n");
    killTimer(m_heartbeatTimer);
    m_heartbeatTimer = 0;
}

void ProcessorComms::restartHeartbeatTimer()
{
    if (!m_heartbeatOnMain)
        return;
    if (_trace_Heartbeat >= (m_missedHeartbeats < 2 ? 2 : 1))
        _gDebugTrace(_trace_Heartbeat, "Heartbeat timer restart\n");
    if (m_heartbeatTimer != 0)
        killTimer(m_heartbeatTimer);
    // Hearing from the peer wipes out earlier misses; only misses in a row lead to a close.
    m_missedHeartbeats = 0;
    m_heartbeatTimer = startTimer(m_heartbeatInterval, Qt::CoarseTimer);
}

// A timer already running here keeps its old interval until it is next started, which the peer's
// next processed packet brings about.
void ProcessorComms::setHeartbeatInterval(int milliseconds)
{
    m_heartbeatInterval = milliseconds;
    m_heartbeat.setHeartbeatInterval(milliseconds);
}

void ProcessorComms::setHeartbeatSilent(bool silent)
{
    m_heartbeatSilent = silent;
    m_heartbeat.setSilent(silent);
}

void ProcessorComms::setReadTimeout(int milliseconds)
{
    // At least 1 ms. The running timer is ended below so that its tick is worked out again from
    // the new limit.
    m_readTimeoutMs = std::max(1, milliseconds);
    if (m_readTimeoutTimer != 0) {
        killTimer(m_readTimeoutTimer);
        m_readTimeoutTimer = 0;
    }
    updateReadTimeoutTimer();
}

// Keeps the timer running only while some connection is inside a packet, so idle connections cause
// no wake-ups. To be called after changes to partialSince or to the table.
void ProcessorComms::updateReadTimeoutTimer()
{
    bool partial = false;
    {
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        for (auto const& entry : m_connections)
            partial = partial || entry.second.partialSince >= 0;
    }
    if (partial && m_readTimeoutTimer == 0) {
        // Four checks per limit: with 10000 ms the tick is 2500, so a stall is noticed after 10000
        // to about 12500 ms. A limit of 3 would give 0, hence the minimum of 1.
        m_readTimeoutTimer = startTimer(std::max(1, m_readTimeoutMs / 4), Qt::CoarseTimer);
    } else if (!partial && m_readTimeoutTimer != 0) {
        killTimer(m_readTimeoutTimer);
        m_readTimeoutTimer = 0;
    }
}

void ProcessorComms::readTimeoutTick()
{
    qint64 const now = processorCommsMonotonicMs();
    // Collected first and closed after the lock is released, because cleanupConnection erases from
    // the table being walked and calls the delegate.
    std::vector<int> stalled;
    {
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        for (auto const& entry : m_connections) {
            TcpConnection const& connection = entry.second;
            if (connection.partialSince < 0 || now - connection.partialSince < m_readTimeoutMs)
                continue;
            // Bytes waiting in the socket mean that this end has not read
            // (a nested event loop held the dispatch), not that the peer stalled.
            if (connection.socket.isReceiveReady(0) == 1)
                continue;
            stalled.push_back(entry.first);
        }
    }
    for (int id : stalled) {
        Logging::_gLog(logLevelTimeout,
                       QStringLiteral("[Remote]Closing socket %1: a packet did not arrive whole within %2 ms")
                           .arg(id)
                           .arg(m_readTimeoutMs));
        cleanupConnection(id);
    }
    updateReadTimeoutTimer();
}

void ProcessorComms::heartbeatTick()
{
    if (_trace_Heartbeat >= 2)
        _gDebugTrace(_trace_Heartbeat, "Heartbeat timer event time %lld\n", static_cast<long long>(Time::getCurrent()));
    // Returns before counting, so a silent end does not close the peer for answers it has not
    // asked for.
    if (m_heartbeatSilent)
        return;
    // Raised on each tick and reset by packets from the peer. With a limit of 3, the first two
    // ticks would send a request and the third would close the connection.
    ++m_missedHeartbeats;
    if (m_missedHeartbeats < missedHeartbeatLimit) {
        if (_trace_Heartbeat >= (m_missedHeartbeats < 2 ? 2 : 1))
            _gDebugTrace(_trace_Heartbeat, "[Remote]Sending heartbeat request (missed %d)\n", m_missedHeartbeats);
        HeartbeatRequestPacket const request;
        sendPacket(unsigned(SocketIds::ConnectedPeer), &request, packetTimeoutMs);
        return;
    }
    if (_trace_Heartbeat >= 1)
        _gDebugTrace(_trace_Heartbeat, "[Remote]Failed to get a timely response to the heartbeat request\n");
    Logging::_gLog(logLevelTimeout, "[Remote]Closing socket due to heartbeat timeout");
    // Stopped first, so that no further tick comes if the disconnect handler runs an event loop.
    stopHeartbeatTimer();
    cleanupConnection(m_peer);
}

void ProcessorComms::onSocketError(SocketId socketId, QString extra)
{
    int const error = Socket::getError();
    trace(1, "[Remote]Error %d on socket %d - cleaning up\n", error, socketId);
    Logging::_gLog(Logging::UserDebug, QCoreApplication::translate("QObject", "A network error occurred: %1 (%2)")
                                           .arg(error)
                                           .arg(QString::fromLocal8Bit(std::strerror(error))));
    Logging::_gLog(Logging::UserDebug, extra);
    cleanupConnection(socketId);
}

void ProcessorComms::onConnectionFailed(SocketId socketId, qulonglong serial, QString extra)
{
    {
        std::lock_guard<CriticalSection> lock(m_connectionLock);
        auto it = m_connections.find(socketId);
        // If descriptor 12 failed, was closed and now belongs to a new connection, the serials
        // differ and the old failure is dropped.
        if (it == m_connections.end() || it->second.serial != serial) {
            trace(1, "[Remote]Socket %d already gone - failure dropped\n", int(socketId));
            return;
        }
    }
    onSocketError(socketId, extra);
}

void ProcessorComms::cleanupConnection(int socketId)
{
    if (socketId == SocketIds::NoConnection)
        return;
    // Told first, while the entry can still be looked up, and without the lock, since the handler
    // may wait for a thread that needs it. The handler may also remove the connection itself,
    // which the lookup below allows for.
    if (m_delegate)
        m_delegate->handlePeerDisconnect(unsigned(socketId));
    std::lock_guard<CriticalSection> lock(m_connectionLock);
    // Bytes held for this socket go with it and must not reach a later connection with the same
    // number.
    if (m_heldSocket == socketId)
        m_held.clear();
    auto it = m_connections.find(socketId);
    if (it == m_connections.end())
        return;
    // Saved before the entry is erased, because the matching heartbeat connection is closed by
    // this id.
    QUuid const pairingId = it->second.pairingId;
    TcpConnection connection = it->second;
    m_connections.erase(it);
    connection.cleanup();
    if (!pairingId.isNull())
        m_heartbeat.cleanupHeartbeatConnection(pairingId);
}

void ProcessorComms::cleanupConnectionUsingPairingId(QUuid pairingId)
{
    // An unknown or null id gives NoConnection, for which cleanupConnection does nothing.
    cleanupConnection(findSocketIdByPairingId(pairingId));
}
