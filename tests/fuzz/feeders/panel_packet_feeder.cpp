/*
 * Treats the input as a received packet and either reads it or goes on writing to it. The readers
 * are asked for items that exist and for many that do not, and what they report is compared with
 * the bytes really present. The writers start from the same unchecked bytes, so they meet headers
 * and lengths that no writer produced.
 */
#include "fuzz_feeders.h"

#include <halcyte_objects/panel_protocol/block_transfer_packet.h>
#include <halcyte_objects/panel_protocol/connect_packet.h>
#include <halcyte_objects/panel_protocol/parameter_message_packet.h>
#include <halcyte_objects/panel_protocol/parametric_layout_entry.h>
#include <halcyte_objects/panel_protocol/status_packet.h>

#include <QByteArray>

#include <algorithm>
#include <array>

using namespace ToskelProtocol;

namespace {

constexpr quint32 maxLength = 2047;

// Takes the low three bits of byte 2 as the high part and byte 3 as the low part: 0x0A 0x10 gives
// 2 * 256 + 16 = 528. Fewer than four bytes declare nothing and give 0.
quint32 declaredLength(QByteArray const& bytes)
{
    if (bytes.size() < 4)
        return 0;
    return (quint32(quint8(bytes.at(2))) & 7) << 8 | quint8(bytes.at(3));
}

// A packet may declare more than arrived or carry bytes past its declared end, so the smaller
// figure counts: 528 declared with 100 received gives 100.
quint32 readableLength(QByteArray const& bytes)
{
    return std::min(declaredLength(bytes), quint32(bytes.size()));
}

// Every item a reader finds lies whole within the readable bytes, after the
// one before it.
bool readParameterMessage(QByteArray const& bytes)
{
    ParameterMessagePacket const packet(bytes);
    // The least an item takes up: two bytes before protocol version 2, three from then on.
    quint32 const headSize = packet.protocolVersion() < 2 ? 2 : 3;
    std::array<quint8, 256> data{};
    quint32 previous = 0;
    bool clean = true;
    // The getters are called before the offset is looked at, so they also run for indices that
    // have no item.
    for (quint32 index = 0; index < 300; ++index) {
        quint32 const offset = packet.getParamOffset(index);
        packet.getParamID(index);
        packet.getParamInstance(index);
        packet.getParamLength(index);
        packet.getParamError(index);
        packet.getParamData(index, data.data(), quint32(data.size()));
        if (offset == ParameterMessagePacket::noOffset)
            continue;
        clean = clean && ParameterMessagePacket::itemsOffset + offset + headSize <= readableLength(bytes);
        // Offsets must strictly increase, or a reader could return the same item under two
        // indices. Index 0 has nothing before it to compare with.
        clean = clean && (index == 0 || offset > previous);
        previous = offset;
    }
    // Indices this large can overflow a reader's arithmetic and land on a real item; the answer
    // must be that there is none.
    for (quint32 index : {0x7FFFFFFFu, 0xFFFFFFFFu})
        clean = clean && packet.getParamOffset(index) == ParameterMessagePacket::noOffset;
    return clean;
}

bool readStatus(QByteArray const& bytes)
{
    StatusPacket const packet(bytes);
    quint32 const count = packet.getDeviceCount();
    // Goes two entries past the reported count, to meet the end of the list, and stops at 500 so
    // that a huge count does not slow the run.
    for (quint32 index = 0; index < std::min(count + 2, 500u); ++index)
        packet.getStatusEntry(index);
    packet.getStatusEntry(0xFFFFFFFF);
    packet.getPortStatus(0);
    packet.getPortStatus(1);
    // The count may not exceed one device per five readable bytes, plus one: 12 bytes allow at
    // most 3.
    return count <= readableLength(bytes) / 5 + 1;
}

// Writers on received bytes: whatever they hold, a packet never grows past
// its 11-bit length.
bool writeOn(QByteArray const& bytes)
{
    quint8 const first = bytes.isEmpty() ? 0 : quint8(bytes.at(0));
    bool clean = true;

    ParameterMessagePacket message(bytes);
    std::array<quint8, 254> data{};
    data.fill(first);
    // The lengths run from 254 down to 243, within the array. Together these parameters ask for
    // 2982 bytes of data, more than a packet's 2047, so the later additions meet a full packet.
    for (int i = 0; i < 12; ++i) {
        message.addParam(quint16(i), quint8(i), quint8(data.size() - i), data.data());
        message.addParamId(quint16(i), 0);
        message.addError(quint16(i), 1, first);
        message.addRawParams(data.data(), quint32(i * 20), quint32(i));
    }
    clean = clean && declaredLength(message.bytes()) <= maxLength;
    readParameterMessage(message.bytes());

    BlockTransferPacket block(bytes);
    block.initialise(first, first);
    block.setOffset(first);
    block.setData(data.data(), quint32(data.size()));
    block.changeProtocolVersion(first);
    block.setResult(first);
    // At most 255 * 8 = 2040, just under the largest packet length.
    block.setReadResponseLength(first * 8u);
    clean = clean && declaredLength(block.bytes()) <= maxLength;

    ConnectPacket connect(bytes);
    ParametricLayoutEntry entry;
    entry.bytes.fill(first);
    connect.setUniformRects(first, {});
    connect.addParametricLayoutEntry(entry);
    connect.addParametricLayoutEntry(entry);
    connect.addParametricLayoutEntry(entry);
    return clean && declaredLength(connect.bytes()) <= maxLength;
}

} // namespace

bool feedPanelPacket(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const bytes(reinterpret_cast<char const*>(data + 1), int(size - 1));
    switch (data[0] & 3) {
    case 0:
        return readParameterMessage(bytes);
    case 1:
        return readStatus(bytes);
    default:
        return writeOn(bytes);
    }
}
