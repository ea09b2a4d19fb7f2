/*
 * Cuts the input into reads of a chosen size, feeds them to a packet reader and checks each packet
 * that comes out. The first byte sets the payload limit and the read size; the rest is the stream.
 * Each packet must fit its header and the limit, and its values must survive being written and
 * read again. A running count of bytes fed and taken shows whether the reader loses any.
 */
#include "fuzz_feeders.h"

#include <processor_comms/camera/arri_cap_packet.h>
#include <processor_comms/camera/arri_cap_packet_builder.h>
#include <processor_comms/camera/arri_cap_packet_extractor.h>
#include <processor_comms/camera/arri_cap_packet_reader.h>

#include <QByteArray>
#include <QVariant>

#include <algorithm>

namespace {

// The values written again with the widest variable of their kind.
QByteArray rebuild(QVariantList const& values)
{
    // Fixed arguments, so two rebuilds can differ in nothing but their values.
    ArriCap::PacketBuilder builder(0, ArriCap::CommandCode::None);
    for (QVariant const& value : values) {
        switch (value.userType()) {
        case QMetaType::Int:
            builder.addVariable(value.toInt());
            break;
        case QMetaType::UInt:
            builder.addVariable(value.toUInt());
            break;
        case QMetaType::Float:
            builder.addVariable(value.toFloat());
            break;
        case QMetaType::Double:
            builder.addVariable(value.toDouble());
            break;
        default:
            builder.addBlobVariable(value.toByteArray());
            break;
        }
    }
    return builder.getPacket().bytes();
}

bool soundMessage(ArriCap::Packet const& packet, quint32 maxPayload)
{
    ArriCap::Header const header = packet.header();
    // The limit is tested first, so the length is small by the time it is cast to int.
    if (header.payloadLength > maxPayload || packet.bytes().size() != ArriCap::headerSize + int(header.payloadLength))
        return false;
    ArriCap::PacketExtractor const extractor(packet);
    // Every value takes at least three bytes, and its bytes lie in the payload.
    qint64 held = 0;
    for (QVariant const& value : extractor.values()) {
        if (value.userType() == QMetaType::QByteArray)
            held += value.toByteArray().size();
    }
    // A 20-byte payload with two values, one a 10-byte blob, passes: 2 * 3 + 10 = 16. The sum is
    // 64-bit so that it cannot wrap.
    if (qint64(extractor.values().size()) * 3 + held > qint64(header.payloadLength))
        return false;
    quint16 const result = extractor.getResult();
    if (extractor.values().isEmpty() && result != 256)
        return false;
    // What the values write reads back to the same values.
    QByteArray const once = rebuild(extractor.values());
    // The second rebuild is compared with the first, not with the packet, whose narrower variables
    // were widened. Comparing bytes lets NaN values match.
    ArriCap::PacketExtractor const again{ArriCap::Packet(once)};
    return !again.isTruncated() && again.values().size() == extractor.values().size() && rebuild(again.values()) == once;
}

} // namespace

bool feedCameraMessages(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return true;
    // A small limit, so that short inputs reach it.
    quint32 const maxPayload = 16u << (data[0] & 7);
    // The upper five bits give the read size, 0 meaning everything at once. A first byte of 42
    // gives a limit of 16 << 2 = 64 and reads of 5 bytes.
    std::size_t const perRead = (data[0] >> 3) == 0 ? size : std::size_t(data[0] >> 3);
    ArriCap::PacketReader reader(maxPayload);
    qint64 taken = 0;
    qint64 fed = 0;
    bool refused = false;
    for (std::size_t position = 1; position < size;) {
        std::size_t const n = std::min(perRead, size - position);
        reader.append(QByteArray(reinterpret_cast<char const*>(data + position), int(n)));
        position += n;
        fed += qint64(n);
        // One read can complete several packets or none, so the reader is drained until it asks
        // for more.
        for (;;) {
            ArriCap::Packet packet;
            ArriCap::PacketReader::Status const status = reader.next(packet);
            if (status == ArriCap::PacketReader::Status::NeedMore)
                break;
            if (status == ArriCap::PacketReader::Status::Oversized) {
                // A refusal must drop what was held and be for a length that is really over the
                // limit.
                if (reader.pendingBytes() != 0 || reader.announcedPayload() <= maxPayload)
                    return false;
                refused = true;
                break;
            }
            if (!soundMessage(packet, maxPayload))
                return false;
            taken += packet.bytes().size();
        }
        // Must come before the count below: a refusal discards bytes that were fed but never
        // taken.
        if (refused)
            break;
        // Nothing is lost or taken twice: what was fed is taken or still held.
        if (taken + reader.pendingBytes() != fed)
            return false;
    }
    // The whole input as one message, whatever its header says.
    ArriCap::PacketExtractor const whole{ArriCap::Packet(QByteArray(reinterpret_cast<char const*>(data), int(size)))};
    (void)whole.getResult();
    return true;
}
