#pragma once

#include "processor_comms_packet.h"

#include <gorvik_core/smart_ptr.h>

#include <QByteArray>

#include <functional>

class Socket;

// The reading state of one connection: assembles packets from a non-blocking
// socket across any number of reads, never taking a byte of the next packet:
// the header's magic, then its type and length, then the payload, each in as
// few reads as the socket allows. Used only by the thread that owns the
// connection; no lock.
class PacketBuilder
{
public:
    // Reads up to `length` bytes: the count read; 0 with *wouldBlock set when
    // nothing is waiting; 0 with it clear when the peer closed; -1 on error.
    using Receive = std::function<long(unsigned char* data, unsigned long length, bool* wouldBlock)>;

    // False when the peer closed the connection or the read failed. True with
    // `out` empty when no whole packet is there yet, or when a whole packet
    // was dropped (bad magic, unknown type, unreadable payload); true with
    // `out` set delivers one packet, replacing what `out` held.
    bool readPacket(Socket& socket, smart_ptr<ProcessorCommsPacket>& out);
    bool readPacket(Receive const& receive, smart_ptr<ProcessorCommsPacket>& out);

    // Bytes of the current packet received so far, header included.
    quint32 receivedCount() const { return m_received; }

    // The packet the factory makes for a whole header and payload, its
    // payload read; null when the type is not registered or the payload
    // does not read.
    static ProcessorCommsPacket* decode(ProcessorCommsPacket::Type type, QByteArray const& payload);

private:
    quint32 m_received = 0;
    unsigned char m_header[ProcessorCommsPacket::HeaderSize] = {};
    QByteArray m_payload;
};
