#pragma once

#include "packet_builder.h"

#include <os/socket.h>

#include <QUuid>

class QSocketNotifier;

// One TCP connection to a processor: the shared socket handle, the notifier
// that reports readable data, the packet reader and the id that pairs a main
// connection with its heartbeat connection. A value: the managers copy and
// move it between their containers; copies share the socket. The notifier is
// owned by the connection's owner and released by cleanup().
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

    bool readPacket(smart_ptr<ProcessorCommsPacket>& out);
    // Disables the notifier and deletes it later, and closes the socket.
    void cleanup();
};
