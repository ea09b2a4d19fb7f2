#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ToskelProtocol {

// A packet of a block transfer between processor and panel (a block of
// panel memory prepared, written, requested or returned). From protocol
// version 3 the header is followed by the block instance (byte 8), the
// result (byte 11), the offset (bytes 16 to 19, least significant byte
// first) and the data or a length (from byte 20). Version 2 and older lack
// bytes 8 to 10, so everything from the result on lies 3 bytes lower.
//
// A packet is always built in the version-3 layout and converted with
// changeProtocolVersion for an older panel; setOffset and setData follow
// the packet's current version. Owns its bytes. A plain value.
class BlockTransferPacket
{
public:
    static constexpr quint32 maxDataLength = 1024;

    // A version-3 packet of 20 bytes, all fields zero.
    BlockTransferPacket();
    explicit BlockTransferPacket(QByteArray bytes);

    QByteArray const& bytes() const { return m_bytes; }

    // Byte 7 = first, byte 6 = second (low 8 bits each); bytes 8 to 19 zero.
    void initialise(quint32 first, quint32 second);
    void setBlockInstance(quint32 instance);
    void setResult(quint32 result);
    void setOffset(quint32 offset);
    // At most 1024 bytes are taken; the packet ends after them.
    void setData(quint8 const* data, quint32 size);
    // The length at bytes 20 to 23, most significant byte first; the packet
    // is 24 bytes long.
    void setPrepareLength(quint32 length);
    void setReadRequestLength(quint32 length);
    // A response carrying that many data bytes (at most 1024).
    void setReadResponseLength(quint32 length);
    // Sets the version (low 4 bits); converting a version-3 layout to
    // version 2 or older moves the bytes from 11 on down by 3.
    void changeProtocolVersion(quint32 version);

private:
    quint32 dataOffset() const;
    void setByte(int offset, quint32 value);
    void setLengthField(quint32 length);

    QByteArray m_bytes;
};

} // namespace ToskelProtocol
