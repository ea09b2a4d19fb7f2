/*
 * Decodes a received status packet on demand: each reader takes the protocol version from the
 * header, picks the layout for it and checks the field against the readable length before touching
 * the bytes. Nothing is cached or changed, so calls may come in any order.
 */
#include "status_packet.h"

#include "packet_header.h"

#include <utility>

namespace ToskelProtocol {

namespace {

constexpr int firstPortOffset = 20;
constexpr quint32 entrySize = 6;
constexpr quint32 entryStep = 5;

} // namespace

StatusPacket::StatusPacket(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

quint32 StatusPacket::getDeviceCount() const
{
    quint8 const version = PacketHeader::protocolVersion(m_bytes);
    // A packet of one device is 29 bytes long before version 4 and 32 from
    // it; every further device adds an entry.
    quint32 const minimum = version < 4 ? 29 : 32;
    quint32 const length = PacketHeader::readableLength(m_bytes);
    if (length < minimum)
        return 0;
    // From version 4, a length of 42 gives (42 - 32) / 5 + 1 = 3 devices; a partial entry at the
    // end is not counted.
    return (length - minimum) / entryStep + 1;
}

StatusPacket::StatusEntry StatusPacket::getStatusEntry(quint32 index) const
{
    quint8 const version = PacketHeader::protocolVersion(m_bytes);
    quint64 first = 0;
    quint32 count = entryStep;
    if (version == 1) {
        first = 24;
    } else if (version == 2) {
        // Only the branch for index 0 below fills all six bytes; in the other layouts the sixth
        // stays 0. Version 1 ignores the index.
        first = 25 + quint64(entryStep) * index;
    } else if (index == 0) {
        first = 26;
        count = entrySize;
    } else {
        first = 27 + quint64(entryStep) * index;
    }

    StatusEntry entry{};
    if (first + count > PacketHeader::readableLength(m_bytes))
        return entry;
    for (quint32 i = 0; i < count; ++i)
        entry[i] = quint8(m_bytes.at(int(first + i)));
    return entry;
}

quint8 StatusPacket::getPortStatus(quint32 port) const
{
    quint32 const offset = port == 0 ? firstPortOffset : firstPortOffset + 1;
    if (offset >= PacketHeader::readableLength(m_bytes))
        return 0;
    quint8 const status = quint8(m_bytes.at(int(offset)));
    if (PacketHeader::protocolVersion(m_bytes) != 1)
        return status;
    // Version 1 had two bits per link state; either bit means the state.
    quint8 converted = 0;
    if (status & 0x03)
        converted |= 0x01;
    if (status & 0x0C)
        converted |= 0x02;
    // Bit 7 passes through unchanged and bits 4 to 6 are dropped: 0x8C becomes 0x82.
    return converted | (status & 0x80);
}

} // namespace ToskelProtocol
