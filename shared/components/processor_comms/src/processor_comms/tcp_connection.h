#pragma once

#include "packet_builder.h"

#include <os/socket.h>

#include <QByteArray>
#include <QUuid>

class QSocketNotifier;

// One TCP connection to a processor: the shared socket handle, the notifier
// that reports readable data, the packet reader and the id that pairs a main
// connection with its heartbeat connection. A value: the managers copy and
// move it between their containers; copies share the socket. The notifier is
// owned by the connection's owner and released by cleanup().
//
// The socket is read in blocks of up to readBlockSize bytes, from which the
// packet reader takes what it asks for: a burst of small packets costs one
// receive, not two or three each. Bytes read but not yet taken raise no
// notification, so whoever stops reading with hasUnreadBytes() true must
// come back to them without waiting for the notifier.
struct TcpConnection
{
    Socket socket;
    QSocketNotifier* notifier = nullptr;
    PacketBuilder builder;
    QUuid pairingId;
    // Tells this connection from a later one that reuses its descriptor, so
    // that an error queued for it never reaches its successor.
    quint64 serial = 0;
    // Set once a failure of this connection is queued: one removal each.
    bool failureQueued = false;
    // When the packet being read began to arrive (milliseconds of a monotonic
    // clock); -1 between packets.
    qint64 partialSince = -1;
    // The block read from the socket; bytes readAt to readEnd are unread.
    QByteArray readBlock;
    int readAt = 0;
    int readEnd = 0;

    static constexpr int readBlockSize = 64 * 1024;

    bool readPacket(smart_ptr<ProcessorCommsPacket>& out);
    // Bytes taken from the socket that no packet has taken yet.
    bool hasUnreadBytes() const { return readAt < readEnd; }
    // Disables the notifier and deletes it later, and closes the socket.
    void cleanup();
};
