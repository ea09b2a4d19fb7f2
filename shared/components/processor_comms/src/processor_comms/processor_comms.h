#pragma once

#include "heartbeat_comms.h"
#include "socket_id.h"
#include "tcp_connection.h"

#include <os/critical_section.h>

#include <QByteArray>
#include <QObject>
#include <QUuid>

#include <map>
#include <memory>
#include <set>

class CommMessageConduit;
class CommMessagePacket;
class ProgressHandler;
class NetAddress;
class ProcessorCommsDelegate;
class ProcessorCommsPacket;
class QByteArray;
class QEventLoop;
class QString;
enum class FileType : int;

// The owner of every TCP connection to a processor, on the GUI thread: reads
// and dispatches the packets that arrive, sends to one connection, to all, to
// a set or to the connected peer, waits for acknowledging packets, and keeps
// the peer alive with a heartbeat, on its main connection or through the
// paired heartbeat connection served by the heartbeat thread. What it does not
// consume goes to its delegate. Also serves the processor side: connections
// accepted on the main port are adopted, and a heartbeat connection that
// arrives there is handed over to the heartbeat thread.
class ProcessorComms : public QObject
{
    Q_OBJECT
public:
    // Packets dispatched per notifier activation; the rest wait for the next one.
    static constexpr int maxPacketsPerActivation = 10;
    // Time-out of ordinary packets.
    static constexpr unsigned int packetTimeoutMs = 50;
    // The main-connection heartbeat drops a silent peer at this tick.
    static constexpr int missedHeartbeatLimit = 4;
    // A packet that has begun to arrive must be whole within this time, or
    // its connection is closed: a stalled peer must not hold a connection
    // (or, on a discovery probe, that processor's discovery) forever.
    static constexpr int defaultReadTimeoutMs = 10000;

    explicit ProcessorComms(ProcessorCommsDelegate* delegate);
    ~ProcessorComms() override;

    // The process-wide instance, null until the application makes one.
    static ProcessorComms* instance();
    // Stops and deletes the instance, if any.
    static void cleanup();

    virtual void start();
    // Closes every heartbeat and main connection and forgets the peer,
    // without emitting peerChanged.
    virtual void stop();

    // Adopts a connected socket; this object closes it when the connection goes.
    void addConnection(Socket& socket);
    void setConnectionPairingId(int socketId, QUuid const& pairingId);
    QUuid findPairingIdBySocketId(int socketId) const;
    // -1 when no connection has the (non-null) id.
    int findSocketIdByPairingId(QUuid const& pairingId) const;
    int findSocketIdByNetAddress(NetAddress const& address) const;
    // A shared copy of the connection's socket, invalid when there is none.
    Socket getSocket(int socketId) const;
    // Main connections open now (heartbeat connections are not counted).
    int connectionCount() const;
    bool heartbeatConnectionExists(int socketId);
    bool isSendReady(unsigned int target, unsigned int timeoutMs) const;
    // Tells the delegate, closes the connection and drops its heartbeat partner.
    void cleanupConnection(int socketId);

    void setConnectedPeer(unsigned int socketId, bool soft);
    bool isConnectedToPeer() const { return m_peer != SocketIds::NoConnection; }
    int connectedPeer() const { return m_peer; }

    // Act only while the heartbeat runs on the peer's main connection.
    void startHeartbeatTimer();
    void stopHeartbeatTimer();
    void restartHeartbeatTimer();
    // The heartbeat period of both kinds of connection; 1000 ms unless scaled.
    void setHeartbeatInterval(int milliseconds);
    // Stops taking part in the heartbeat on both kinds of connection (no
    // answers, no requests) until switched back; the far side then drops this
    // end as silent. For a processor standing in for a failing one.
    void setHeartbeatSilent(bool silent);
    // The read time-out of every connection; defaultReadTimeoutMs unless scaled.
    void setReadTimeout(int milliseconds);

    // The packet is only read. A target is a socket id or one of SocketIds.
    bool sendPacket(unsigned int target, ProcessorCommsPacket const* packet, unsigned int timeoutMs);
    void sendPacket(std::set<unsigned int> const& targets, ProcessorCommsPacket const* packet, unsigned int timeoutMs);
    // The time-out bounds each wait for send room, not the whole send. A
    // failure queues onSocketError, so the connection goes after the caller returns.
    // What is held for the socket (holdForPeer) is written first.
    bool sendData(Socket& socket, QByteArray const& bytes, unsigned int timeoutMs);
    // Sends to the connected peer as sendPacket does, except that on this
    // object's thread a packet that follows another in the same turn of the
    // event loop is held and written with the others held when control
    // returns to the event loop, or at once when heldBytesLimit are held: a
    // run of small packets costs a system call per segment, not one each.
    // The first of a turn goes at once. Every other send to that connection
    // writes what is held first, so the bytes and their order on the wire
    // are those of sending each at once. Other threads send at once: they
    // may block waiting for an answer that only the written packet can
    // bring. A caller on this thread that makes a run and then waits for
    // the peer without returning to the event loop calls writeHeld() first.
    // True when held; a failure of the held write removes the connection as
    // any failed send does.
    bool holdForPeer(ProcessorCommsPacket const* packet, unsigned int timeoutMs);
    // Writes what holdForPeer holds now; true when nothing is held.
    bool writeHeld();
    // Runs a nested event loop until the peer sends a packet of the type or
    // the time-out (0: none) passes.
    bool waitForAcknowledgement(unsigned int type, unsigned int timeoutMs);

    // Sends the file as a header and chunks of at most fileChunkSize bytes,
    // blocking the calling thread until the last chunk went out; true when
    // every chunk did. False, with nothing sent, for a file that cannot be
    // read, is empty or holds 4 GiB or more (its size travels in 32 bits).
    // The progress handler may be null; its cancel flag stops the send after
    // the chunk in flight.
    bool sendFile(unsigned int target, FileType type, QString const& path, QByteArray const& extra,
                  ProgressHandler* progress);
    // Abandons the file being received and tells the delegate it failed,
    // whether or not a file was being received.
    void abortFileReceive();
    bool isReceivingFile() const { return m_fileBytesRemaining != 0; }

    // The transport the replication layer is started with; owned here.
    CommMessageConduit& conduit() { return *m_conduit; }

    HeartbeatComms& heartbeat() { return m_heartbeat; }

    static constexpr int fileChunkSize = 1024;
    // Held bytes that are written without waiting for the event loop: about
    // one full TCP segment of an Ethernet link, so that the peer starts on
    // a long run of packets while the rest are made.
    static constexpr int heldBytesLimit = 1460;
    // Bounds the wait for room before each chunk, and each wait inside its send.
    static constexpr unsigned int fileSendReadyTimeoutMs = 5000;
    static constexpr unsigned int fileChunkTimeoutMs = 2000;

signals:
    void peerChanged();

public slots:
    void cleanupConnectionUsingPairingId(QUuid pairingId);
    void handleData(SocketId socketId);
    void onSocketError(SocketId socketId, QString extra);

protected:
    static void setInstance(ProcessorComms* comms);
    virtual void onPeerChanged();
    virtual void processPacket(int socketId, ProcessorCommsPacket* packet);
    void timerEvent(QTimerEvent* event) override;

    ProcessorCommsDelegate* delegate() const { return m_delegate; }

private slots:
    void readyRead(int socketId);
    // A send failure queued by sendData: removes the connection that failed,
    // once, and only while its descriptor has not gone to another connection.
    void onConnectionFailed(SocketId socketId, qulonglong serial, QString extra);

private:
    // File receiving (its own source file).
    void receiveFilePacket(int socketId, ProcessorCommsPacket const& packet);
    // abortFileReceive() only while a file is being received.
    void abandonFileReceive();
    // Replication fragments from the peer (its own source file).
    void receiveCommMessage(CommMessagePacket const& packet);

    void heartbeatTick();
    // Keeps the read time-out timer running exactly while a packet is half read.
    void updateReadTimeoutTimer();
    void readTimeoutTick();
    bool sendToSocket(int socketId, QByteArray const& bytes, unsigned int timeoutMs);
    // The notifier stays silent for bytes already read from the socket: a
    // dispatch of the connection is queued when it holds some.
    void resumeUnread(TcpConnection const& connection);
    // writeHeld() when what is held goes to this socket.
    bool writeHeldFor(int socketId);

    ProcessorCommsDelegate* m_delegate;
    HeartbeatComms m_heartbeat;
    int m_fileReceiveSocket = SocketIds::NoConnection;
    quint32 m_fileBytesRemaining = 0;
    quint16 m_nextChunkNumber = 0;
    bool m_inDispatch = false;
    int m_peer = SocketIds::NoConnection;
    bool m_softPeer = false;
    bool m_heartbeatOnMain = false;
    int m_heartbeatTimer = 0;
    int m_missedHeartbeats = 0;
    unsigned int m_awaitedType = 0;
    QEventLoop* m_acknowledgementLoop = nullptr;
    int m_acknowledgementTimer = 0;
    bool m_acknowledged = false;
    std::map<int, TcpConnection> m_connections;
    mutable CriticalSection m_connectionLock;
    int m_heartbeatInterval = 1000;
    bool m_heartbeatSilent = false;
    quint64 m_nextConnectionSerial = 1;
    int m_readTimeoutMs = defaultReadTimeoutMs;
    int m_readTimeoutTimer = 0;
    std::unique_ptr<CommMessageConduit> m_conduit;
    // Whole packets held by holdForPeer for one connection (its id and
    // serial), in order, with the longest time-out any of them was given;
    // under m_connectionLock.
    QByteArray m_held;
    int m_heldSocket = SocketIds::NoConnection;
    quint64 m_heldSerial = 0;
    unsigned int m_heldTimeoutMs = 0;
    bool m_heldWritePosted = false;
};
