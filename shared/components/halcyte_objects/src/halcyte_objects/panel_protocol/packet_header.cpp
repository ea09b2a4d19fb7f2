#include "packet_header.h"

#include <QByteArray>

#include <algorithm>

namespace ToskelProtocol::PacketHeader {

quint8 protocolVersion(QByteArray const& bytes)
{
    if (bytes.size() < 2)
        return 0;
    return quint8(bytes.at(1)) >> 4;
}

quint32 length(QByteArray const& bytes)
{
    if (bytes.size() < 4)
        return 0;
    return (quint32(quint8(bytes.at(2))) & 7u) << 8 | quint8(bytes.at(3));
}

quint32 readableLength(QByteArray const& bytes)
{
    return std::min(length(bytes), quint32(bytes.size()));
}

void setProtocolVersion(QByteArray& bytes, quint8 version)
{
    ensureSize(bytes, size);
    bytes[1] = char((quint8(bytes.at(1)) & 0x0F) | ((version & 0x0F) << 4));
}

void setLength(QByteArray& bytes, quint32 length)
{
    length &= maxLength;
    ensureSize(bytes, std::max(size, int(length)));
    bytes[2] = char((quint8(bytes.at(2)) & 0xF8) | (length >> 8));
    bytes[3] = char(length & 0xFF);
}

void ensureSize(QByteArray& bytes, int size)
{
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
}

} // namespace ToskelProtocol::PacketHeader
