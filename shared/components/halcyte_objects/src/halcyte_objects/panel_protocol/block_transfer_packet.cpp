#include "block_transfer_packet.h"

#include "packet_header.h"

#include <algorithm>
#include <utility>

namespace ToskelProtocol {

namespace {

constexpr int secondCodeOffset = 6;
constexpr int firstCodeOffset = 7;
constexpr int instanceOffset = 8;
constexpr int resultOffset = 11;
constexpr int offsetField = 16;
constexpr int lengthField = 20;
constexpr quint32 dataField = 20;
// What version 2 and older lack: bytes 8 to 10.
constexpr int olderLayoutShift = 3;
constexpr quint32 lengthPacketSize = 24;

bool hasOlderLayout(quint8 version)
{
    return version <= 2;
}

} // namespace

BlockTransferPacket::BlockTransferPacket()
    : m_bytes(int(dataField), '\0')
{
    PacketHeader::setProtocolVersion(m_bytes, 3);
    PacketHeader::setLength(m_bytes, dataField);
}

BlockTransferPacket::BlockTransferPacket(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    PacketHeader::ensureSize(m_bytes, PacketHeader::size);
}

void BlockTransferPacket::setByte(int offset, quint32 value)
{
    PacketHeader::ensureSize(m_bytes, offset + 1);
    m_bytes[offset] = char(value & 0xFF);
}

void BlockTransferPacket::initialise(quint32 first, quint32 second)
{
    setByte(firstCodeOffset, first);
    setByte(secondCodeOffset, second);
    PacketHeader::ensureSize(m_bytes, int(dataField));
    for (int i = instanceOffset; i < int(dataField); ++i)
        m_bytes[i] = '\0';
}

void BlockTransferPacket::setBlockInstance(quint32 instance)
{
    setByte(instanceOffset, instance);
}

void BlockTransferPacket::setResult(quint32 result)
{
    setByte(resultOffset, result);
}

quint32 BlockTransferPacket::dataOffset() const
{
    return hasOlderLayout(PacketHeader::protocolVersion(m_bytes)) ? dataField - olderLayoutShift : dataField;
}

void BlockTransferPacket::setOffset(quint32 offset)
{
    int const at = hasOlderLayout(PacketHeader::protocolVersion(m_bytes)) ? offsetField - olderLayoutShift
                                                                            : offsetField;
    for (int b = 0; b < 4; ++b)
        setByte(at + b, offset >> (8 * b));
}

void BlockTransferPacket::setData(quint8 const* data, quint32 size)
{
    size = std::min(size, maxDataLength);
    quint32 const at = dataOffset();
    PacketHeader::setLength(m_bytes, at + size);
    std::copy(data, data + size, reinterpret_cast<quint8*>(m_bytes.data()) + at);
}

void BlockTransferPacket::setLengthField(quint32 length)
{
    for (int b = 0; b < 4; ++b)
        setByte(lengthField + b, length >> (8 * (3 - b)));
    PacketHeader::setLength(m_bytes, lengthPacketSize);
}

void BlockTransferPacket::setPrepareLength(quint32 length)
{
    setLengthField(length);
}

void BlockTransferPacket::setReadRequestLength(quint32 length)
{
    setLengthField(length);
}

void BlockTransferPacket::setReadResponseLength(quint32 length)
{
    PacketHeader::setLength(m_bytes, std::min(length, maxDataLength) + dataField);
}

void BlockTransferPacket::changeProtocolVersion(quint32 version)
{
    bool const fromNewerLayout = !hasOlderLayout(PacketHeader::protocolVersion(m_bytes));
    PacketHeader::setProtocolVersion(m_bytes, quint8(version & 0x0F));
    // Only a packet still in the version-3 layout moves: moving twice would
    // drop the result and the offset.
    quint32 const length = PacketHeader::length(m_bytes);
    if (version > 2 || !fromNewerLayout || length < quint32(resultOffset))
        return;
    PacketHeader::ensureSize(m_bytes, int(length));
    std::copy(m_bytes.begin() + resultOffset, m_bytes.begin() + int(length),
              m_bytes.begin() + (resultOffset - olderLayoutShift));
    PacketHeader::setLength(m_bytes, length - olderLayoutShift);
}

} // namespace ToskelProtocol
