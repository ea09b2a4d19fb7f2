#include "connect_packet.h"

#include "packet_header.h"
#include "parametric_layout_entry.h"

#include <utility>

namespace ToskelProtocol {

namespace {

constexpr int rectCountOffset = 51;
constexpr int rectValuesOffset = 52;
constexpr quint32 rectsLength = 38;
constexpr quint32 secondEntryOffset = 78;
constexpr quint32 lastEntryEnd = 109;

} // namespace

ConnectPacket::ConnectPacket(quint8 version)
    : m_bytes(int(baseLength), '\0')
{
    PacketHeader::setProtocolVersion(m_bytes, version);
    PacketHeader::setLength(m_bytes, baseLength);
}

ConnectPacket::ConnectPacket(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

void ConnectPacket::setUniformRects(quint32 count, std::array<quint32, uniformRectCount> const& values)
{
    quint32 const length = PacketHeader::length(m_bytes) + rectsLength;
    if (length > PacketHeader::maxLength)
        return;
    PacketHeader::ensureSize(m_bytes, rectValuesOffset + 4 * uniformRectCount);
    m_bytes[rectCountOffset] = char(count & 0xFF);
    for (int i = 0; i < uniformRectCount; ++i) {
        for (int b = 0; b < 4; ++b)
            m_bytes[rectValuesOffset + 4 * i + b] = char((values[std::size_t(i)] >> (8 * b)) & 0xFF);
    }
    PacketHeader::setLength(m_bytes, length);
}

bool ConnectPacket::addParametricLayoutEntry(ParametricLayoutEntry const& entry)
{
    quint32 const length = PacketHeader::length(m_bytes);
    if (length > lastEntryEnd)
        return false;
    quint32 const offset = length == baseLength ? baseLength : secondEntryOffset;
    PacketHeader::ensureSize(m_bytes, int(offset + ParametricLayoutEntry::size));
    for (std::size_t i = 0; i < ParametricLayoutEntry::size; ++i)
        m_bytes[int(offset + i)] = char(entry.bytes[i]);
    PacketHeader::setLength(m_bytes, length + quint32(ParametricLayoutEntry::size));
    return true;
}

} // namespace ToskelProtocol
