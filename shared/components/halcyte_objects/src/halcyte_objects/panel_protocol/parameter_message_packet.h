#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace ToskelProtocol {

// A parameter message between processor and panel: after the common header,
// byte 6 holds the message type and byte 7 the item count, and the items
// follow from byte 8. Each item starts with its head: the parameter id (16
// bits, most significant byte first) and, from protocol version 2, an
// instance byte.
//
// Message types: 0 requests (head only), 1 values or errors (head, length
// byte and data; or head, the error marker and an error code), 2 values to
// set (head, length byte and data), 3 results (head and one result byte).
// The error marker is 0 before version 2 and 0xFF from it.
//
// Owns its bytes. Readers stay within the declared length and the bytes
// present: an item that does not lie whole within them reads as absent
// (0xFFFF, 0xFFFFFFFF, 0 or false). Writers append at the declared length
// and refuse, writing nothing, an item the type does not admit or one that
// would take the packet past 2047 bytes or 255 items. A plain value.
//
// It also holds the addressing of the LED driver's configuration registers:
// registers 0 to 1314 travel as PIDs in blocks of 256 instances, the first
// block under 41733 and the others from 41735 on (41734 is no register
// block).
class ParameterMessagePacket
{
public:
    static constexpr quint32 pwmConfigRegisterCount = 1315;
    static constexpr quint32 itemsOffset = 8;
    static constexpr quint32 noOffset = 0xFFFFFFFF;
    static constexpr quint16 noId = 0xFFFF;

    // An empty message: the 8-byte header with the version, the type and no
    // items.
    ParameterMessagePacket(quint8 version, quint8 messageType);
    // A message as received or built elsewhere.
    explicit ParameterMessagePacket(QByteArray bytes);

    QByteArray const& bytes() const { return m_bytes; }
    quint8 protocolVersion() const;
    quint32 length() const;
    quint8 messageType() const;
    quint8 itemCount() const;

    // The item's offset counted from byte 8.
    quint32 getParamOffset(quint32 index) const;
    quint16 getParamID(quint32 index) const;
    // 0 before version 2.
    quint8 getParamInstance(quint32 index) const;
    // Types 1 and 2: the length byte as stored (the error marker included).
    quint8 getParamLength(quint32 index) const;
    // Types 1 and 2: copies min(length, maximum) data bytes. An error item
    // (its length byte is the marker) carries no data and gives false.
    bool getParamData(quint32 index, quint8* destination, quint32 maximum) const;
    // Type 1: the code of an error item, else 0; type 3: the result byte.
    quint8 getParamError(quint32 index) const;

    // Type 0 only.
    bool addParamId(quint16 id, quint8 instance);
    // Types 1 and 2. A length equal to the error marker (0 before version 2,
    // 255 from it) would read back as an error item and is refused.
    bool addParam(quint16 id, quint8 instance, quint8 length, quint8 const* data);
    // Types 1 and 3.
    bool addError(quint16 id, quint8 instance, quint8 code);
    // Types 1 and 3: items already encoded, added to the count as given.
    bool addRawParams(quint8 const* bytes, quint32 size, quint32 count);

    // The PID id that carries the register.
    static quint32 getPwmConfigRegisterPid(quint32 reg);
    // The instance that carries the register within its block.
    static quint32 getPwmConfigRegisterPidInstance(quint32 reg);
    // The register number that a block id and instance carry.
    static quint32 getPwmConfigRegisterInstance(quint32 id, quint32 instance);
    static bool isPwmConfigRegisterPid(quint32 id);

private:
    struct Item {
        quint32 offset = 0; // from the start of the packet
        quint32 size = 0;
    };

    quint32 headSize() const;
    quint8 errorMarker() const;
    // The item when it lies whole within the readable bytes.
    std::optional<Item> item(quint32 index) const;
    quint8 byteAt(quint32 offset) const { return quint8(m_bytes.at(int(offset))); }
    bool append(QByteArray const& itemBytes, quint32 items);
    QByteArray head(quint16 id, quint8 instance) const;

    QByteArray m_bytes;
};

} // namespace ToskelProtocol
