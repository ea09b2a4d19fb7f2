/*
 * Reads and builds parameter messages directly in one byte array. Readers locate an item through
 * item(), which computes its offset for types 0 and 3, walks the length bytes for types 1 and 2,
 * and yields nothing when the item runs past the readable bytes. Writers check the message type
 * and pass encoded bytes to append(), which moves the declared length and the count together. Head
 * size and error marker follow from the version in the header, so that must be in place before
 * items are read or added.
 */
#include "parameter_message_packet.h"

#include "packet_header.h"
#include "toskel_pid.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ToskelProtocol {

namespace {

constexpr int typeOffset = 6;
constexpr int countOffset = 7;
constexpr quint32 maxItemCount = 255;

} // namespace

ParameterMessagePacket::ParameterMessagePacket(quint8 version, quint8 messageType)
    : m_bytes(PacketHeader::size, '\0')
{
    PacketHeader::setProtocolVersion(m_bytes, version);
    PacketHeader::setLength(m_bytes, PacketHeader::size);
    m_bytes[typeOffset] = char(messageType);
}

ParameterMessagePacket::ParameterMessagePacket(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

quint8 ParameterMessagePacket::protocolVersion() const
{
    return PacketHeader::protocolVersion(m_bytes);
}

quint32 ParameterMessagePacket::length() const
{
    return PacketHeader::length(m_bytes);
}

quint8 ParameterMessagePacket::messageType() const
{
    // A message too short to carry a type carries no items either.
    return m_bytes.size() > typeOffset ? quint8(m_bytes.at(typeOffset)) : 0xFF;
}

quint8 ParameterMessagePacket::itemCount() const
{
    return m_bytes.size() > countOffset ? quint8(m_bytes.at(countOffset)) : 0;
}

quint32 ParameterMessagePacket::headSize() const
{
    return protocolVersion() < 2 ? 2 : 3;
}

quint8 ParameterMessagePacket::errorMarker() const
{
    return protocolVersion() < 2 ? 0x00 : 0xFF;
}

// The index is judged by the bytes alone, not by the count byte. Example for type 1, version 2: an
// item at byte 8 with length byte 4 takes 3 + 1 + 4 = 8 bytes, so item 1 starts at byte 16.
std::optional<ParameterMessagePacket::Item> ParameterMessagePacket::item(quint32 index) const
{
    quint8 const type = messageType();
    if (type > 3)
        return std::nullopt;
    // 64-bit arithmetic keeps a huge index from wrapping round to an offset that would pass the
    // limit check.
    quint64 const limit = PacketHeader::readableLength(m_bytes);
    quint64 const head = headSize();
    quint64 offset = itemsOffset;
    quint64 size = 0;
    if (type == 0 || type == 3) {
        size = type == 0 ? head : head + 1;
        offset += quint64(index) * size;
    } else {
        // Each item says its own size; a length byte equal to the marker
        // stands for an error item with one code byte.
        quint8 const marker = errorMarker();
        for (quint32 i = 0;; ++i) {
            // The length byte must lie inside the limit before it is read. This also ends the walk
            // for an index past the last item, since each turn advances by at least head + 1
            // bytes.
            if (offset + head >= limit)
                return std::nullopt;
            quint8 const lengthByte = byteAt(quint32(offset + head));
            // In version 1 a length byte of 0 marks an error item of 2 + 1 + 1 = 4 bytes; in
            // version 2 a 0 is a value without data, and 255 gives an error item of 3 + 1 + 1 = 5
            // bytes.
            size = head + 1 + (lengthByte == marker ? 1 : lengthByte);
            if (i == index)
                break;
            offset += size;
        }
    }
    if (offset + size > limit)
        return std::nullopt;
    return Item{quint32(offset), quint32(size)};
}

quint32 ParameterMessagePacket::getParamOffset(quint32 index) const
{
    std::optional<Item> const found = item(index);
    return found ? found->offset - itemsOffset : noOffset;
}

quint16 ParameterMessagePacket::getParamID(quint32 index) const
{
    std::optional<Item> const found = item(index);
    if (!found)
        return noId;
    return quint16(byteAt(found->offset) << 8 | byteAt(found->offset + 1));
}

quint8 ParameterMessagePacket::getParamInstance(quint32 index) const
{
    // Before version 2 the byte after the id is a length byte, a result or the next item, not an
    // instance.
    if (protocolVersion() < 2)
        return 0;
    std::optional<Item> const found = item(index);
    return found ? byteAt(found->offset + 2) : 0;
}

quint8 ParameterMessagePacket::getParamLength(quint32 index) const
{
    quint8 const type = messageType();
    if (type != 1 && type != 2)
        return 0;
    std::optional<Item> const found = item(index);
    return found ? byteAt(found->offset + headSize()) : 0;
}

bool ParameterMessagePacket::getParamData(quint32 index, quint8* destination, quint32 maximum) const
{
    quint8 const type = messageType();
    if (type != 1 && type != 2)
        return false;
    std::optional<Item> const found = item(index);
    if (!found)
        return false;
    quint8 const lengthByte = byteAt(found->offset + headSize());
    if (lengthByte == errorMarker())
        return false;
    quint32 const count = std::min<quint32>(lengthByte, maximum);
    // item() has already shown that lengthByte bytes follow. With nothing to copy the call is
    // skipped, so destination may then be null.
    if (count > 0)
        std::memcpy(destination, m_bytes.constData() + found->offset + headSize() + 1, count);
    return true;
}

quint8 ParameterMessagePacket::getParamError(quint32 index) const
{
    quint8 const type = messageType();
    if (type != 1 && type != 3)
        return 0;
    std::optional<Item> const found = item(index);
    if (!found)
        return 0;
    quint32 const afterHead = found->offset + headSize();
    if (type == 3)
        return byteAt(afterHead);
    return byteAt(afterHead) == errorMarker() ? byteAt(afterHead + 1) : 0;
}

QByteArray ParameterMessagePacket::head(quint16 id, quint8 instance) const
{
    QByteArray bytes;
    bytes.append(char(id >> 8));
    bytes.append(char(id & 0xFF));
    if (protocolVersion() >= 2)
        bytes.append(char(instance));
    return bytes;
}

bool ParameterMessagePacket::append(QByteArray const& itemBytes, quint32 items)
{
    quint32 const length = PacketHeader::length(m_bytes);
    quint32 const count = itemCount();
    // Both limits are tested before anything is written. At length 2040 a 7-byte item still fits
    // (2047 in all), an 8-byte one does not.
    if (length + quint64(itemBytes.size()) > PacketHeader::maxLength || count + quint64(items) > maxItemCount)
        return false;
    PacketHeader::ensureSize(m_bytes, PacketHeader::size);
    PacketHeader::setLength(m_bytes, length + quint32(itemBytes.size()));
    // The item goes to the old length, read before setLength() changed it. The buffer already
    // reaches the new end, so this overwrites in place, including bytes left beyond the old
    // length.
    m_bytes.replace(int(length), itemBytes.size(), itemBytes);
    m_bytes[countOffset] = char(count + items);
    return true;
}

bool ParameterMessagePacket::addParamId(quint16 id, quint8 instance)
{
    if (messageType() != 0)
        return false;
    return append(head(id, instance), 1);
}

bool ParameterMessagePacket::addParam(quint16 id, quint8 instance, quint8 length, quint8 const* data)
{
    quint8 const type = messageType();
    if ((type != 1 && type != 2) || length == errorMarker())
        return false;
    QByteArray bytes = head(id, instance);
    bytes.append(char(length));
    bytes.append(reinterpret_cast<char const*>(data), length);
    return append(bytes, 1);
}

bool ParameterMessagePacket::addError(quint16 id, quint8 instance, quint8 code)
{
    quint8 const type = messageType();
    if (type != 1 && type != 3)
        return false;
    QByteArray bytes = head(id, instance);
    // In type 1 the marker takes the place of a value's length byte, which is how item() and
    // getParamError() recognise the error.
    if (type == 1)
        bytes.append(char(errorMarker()));
    bytes.append(char(code));
    return append(bytes, 1);
}

bool ParameterMessagePacket::addRawParams(quint8 const* bytes, quint32 size, quint32 count)
{
    quint8 const type = messageType();
    if ((type != 1 && type != 3) || size > PacketHeader::maxLength)
        return false;
    return append(QByteArray(reinterpret_cast<char const*>(bytes), int(size)), count);
}

// Register 255 stays in the first block, 256 goes to 41734 + 1 = 41735, and 1314 to 41734 + 5 =
// 41739.
quint32 ParameterMessagePacket::getPwmConfigRegisterPid(quint32 reg)
{
    if (reg < 256)
        return PID_PWM_CONFIG_REGISTERS_0;
    // The later blocks start one id after the greyscale override switch.
    return PID_GREYSCALE_OVERRIDE_ENABLE + (reg >> 8);
}

quint32 ParameterMessagePacket::getPwmConfigRegisterPidInstance(quint32 reg)
{
    return reg & 0xFF;
}

// Inverse of the two functions above: 41739 with instance 34 gives 34 + 5 * 256 = 1314. The id is
// not checked here, so it must be one that isPwmConfigRegisterPid() accepts.
quint32 ParameterMessagePacket::getPwmConfigRegisterInstance(quint32 id, quint32 instance)
{
    if (id == PID_PWM_CONFIG_REGISTERS_0)
        return instance;
    return instance + (id - PID_GREYSCALE_OVERRIDE_ENABLE) * 256;
}

bool ParameterMessagePacket::isPwmConfigRegisterPid(quint32 id)
{
    switch (id) {
    case PID_PWM_CONFIG_REGISTERS_0:
    case PID_PWM_CONFIG_REGISTERS_1:
    case PID_PWM_CONFIG_REGISTERS_2:
    case PID_PWM_CONFIG_REGISTERS_3:
    case PID_PWM_CONFIG_REGISTERS_4:
    case PID_PWM_CONFIG_REGISTERS_5:
        return true;
    default:
        return false;
    }
}

} // namespace ToskelProtocol
