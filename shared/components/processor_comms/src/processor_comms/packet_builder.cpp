/*
 * Assembles packets from a byte stream that may deliver them in pieces. Progress lives in the
 * received-byte count, the header buffer and the payload buffer, so a call that runs out of data
 * returns and the next one resumes at the same byte. Once header and payload are complete, the
 * payload is decoded into a packet object and the state is cleared for the next one. A true result
 * means that reading may go on, not that a packet was delivered; callers must check the output.
 */
#include "packet_builder.h"
#include "comm_message_packet.h"
#include "packet_factory.h"
#include "payload_in_stream.h"
#include "processor_comms_trace.h"

#include <os/debug.h>
#include <os/socket.h>

#include <QtEndian>

#include <stdexcept>

namespace {

constexpr quint32 kMagicEnd = 4;

} // namespace

bool PacketBuilder::readPacket(Socket& socket, smart_ptr<ProcessorCommsPacket>& out)
{
    return readPacket(
        [&socket](unsigned char* data, unsigned long length, bool* wouldBlock) {
            return socket.receive(data, length, wouldBlock);
        },
        out);
}

bool PacketBuilder::readPacket(Receive const& receive, smart_ptr<ProcessorCommsPacket>& out)
{
    // The header in two reads, the magic and then the type and length, so
    // that no byte of the next packet is taken from the socket before this
    // one is known, and a wrong magic costs only its own four bytes.
    while (m_received < quint32(ProcessorCommsPacket::HeaderSize)) {
        // With 3 bytes in, this asks for 1 more; with 4, for the rest of the header.
        quint32 const end = m_received < kMagicEnd ? kMagicEnd : quint32(ProcessorCommsPacket::HeaderSize);
        bool wouldBlock = false;
        long const got = receive(m_header + m_received, end - m_received, &wouldBlock);
        // Would-block gives true and keeps the count for the next call; any other empty or failed
        // read gives false.
        if (got < 1)
            return got == 0 && wouldBlock;
        m_received += quint32(got);
        if (m_received == kMagicEnd && qFromLittleEndian<quint32>(m_header) != ProcessorCommsPacket::Magic) {
            if (_trace_ProcessorComms)
                _gDebugTrace(_trace_ProcessorComms, "[Remote]Packet read aborted: bad magic\n");
            m_received = 0;
            return true;
        }
        // The length is big-endian, unlike the magic: bytes 01 02 mean 258 payload bytes.
        if (m_received == quint32(ProcessorCommsPacket::HeaderSize))
            m_payload.resize(int(qFromBigEndian<quint16>(m_header + 6)));
    }

    quint32 const size = quint32(ProcessorCommsPacket::HeaderSize) + quint32(m_payload.size());
    while (m_received < size) {
        quint32 const at = m_received - ProcessorCommsPacket::HeaderSize;
        bool wouldBlock = false;
        long const got =
            receive(reinterpret_cast<unsigned char*>(m_payload.data()) + at, size - m_received, &wouldBlock);
        if (got < 1)
            return got == 0 && wouldBlock;
        m_received += quint32(got);
    }

    auto const type = ProcessorCommsPacket::Type(qFromBigEndian<quint16>(m_header + 4));
    if (_trace_ProcessorComms >= ProcessorCommsPacket::packetTypeTraceLevel(type))
        _gDebugTrace(_trace_ProcessorComms, "[Remote]Read packet %s size %d\n", ProcessorCommsPacket::typeStr(type),
                     int(size));
    ProcessorCommsPacket* packet = decode(type, m_payload);
    if (!packet && _trace_ProcessorComms)
        _gDebugTrace(_trace_ProcessorComms, "Data wasn't a valid packet\n");
    // Cleared even if decoding failed, so an undecodable packet is consumed whole and the next
    // call starts at a header.
    m_payload.clear();
    m_received = 0;
    if (packet)
        out.reset(packet);
    return true;
}

ProcessorCommsPacket* PacketBuilder::decode(ProcessorCommsPacket::Type type, QByteArray const& payload)
{
    smart_ptr<ProcessorCommsPacket> packet(PacketFactory::create(type));
    // An empty payload hands out the packet as created, without calling read().
    if (!packet || payload.isEmpty())
        return packet.release();
    // If readWhole() declines, the general read below is tried.
    if (type == CommMessagePacket::TypeCode)
        if (auto* const message = dynamic_cast<CommMessagePacket*>(packet.get()); message && message->readWhole(payload))
            return packet.release();
    try {
        PayloadInStream in(payload);
        if (!packet->read(in))
            return nullptr;
    } catch (std::runtime_error const&) {
        return nullptr;
    }
    return packet.release();
}
