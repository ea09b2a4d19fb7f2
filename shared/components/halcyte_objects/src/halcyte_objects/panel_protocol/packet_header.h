#pragma once

#include <QtGlobal>

class QByteArray;

// The common header that every processor-to-panel packet starts with: the
// protocol version in the top nibble of byte 1 and the 11-bit packet length
// (the whole packet, header included) in the low three bits of byte 2 and in
// byte 3. The other header bits belong to the transport and are kept as they
// are. Shared by the packet classes of this folder.
namespace ToskelProtocol::PacketHeader {

constexpr int size = 8;
constexpr quint32 maxLength = 2047;

// 0 for a buffer too short to hold the field.
quint8 protocolVersion(QByteArray const& bytes);
quint32 length(QByteArray const& bytes);
// The part of the packet that can be read: its declared length, cut to the
// bytes actually present.
quint32 readableLength(QByteArray const& bytes);

// Both grow the buffer (with zeros) to hold the header when it is shorter,
// and setLength also to hold the whole packet. setLength keeps the low 11
// bits of the length: writers check maxLength before they call it.
void setProtocolVersion(QByteArray& bytes, quint8 version);
void setLength(QByteArray& bytes, quint32 length);

// Grows the buffer with zero bytes to at least size bytes.
void ensureSize(QByteArray& bytes, int size);

} // namespace ToskelProtocol::PacketHeader
