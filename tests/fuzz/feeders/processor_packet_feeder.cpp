#include "fixed_uptime.h"
#include "fuzz_feeders.h"

#include <processor_comms/configure_root_node_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/root_node_configuration.h>

#include <gorvik_core/smart_ptr.h>

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

namespace {

// A packet read from the peer, written again, must read back to a packet
// that writes the same bytes: what the reader accepted is something the
// program can hold and send on.
bool rewritesStably(ProcessorCommsPacket const& packet)
{
    QByteArray const bytes = packet.serialise();
    if (bytes.isEmpty())
        return true;
    smart_ptr<ProcessorCommsPacket> const again(
        PacketBuilder::decode(packet.packetType(), bytes.mid(ProcessorCommsPacket::HeaderSize)));
    return again && again->packetType() == packet.packetType() && again->serialise() == bytes;
}

// A received status record, whatever its port count and texts, dumps as a
// well-formed document without reading past the record.
bool dumpsAsXml(ProcessorCommsPacket const& packet)
{
    auto const* response = dynamic_cast<ProcessorStatusResponsePacket const*>(&packet);
    if (!response)
        return true;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    response->status.exportAsXML(&buffer);
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// A received root-node block of the right size gives entries that write the
// same entry bytes again; the count word is worked out afresh.
bool rootNodeBlockRewrites(ProcessorCommsPacket const& packet)
{
    auto const* configure = dynamic_cast<ConfigureRootNodePacket const*>(&packet);
    RootNodeConfiguration::Entries entries;
    if (!configure || !RootNodeConfiguration::fromBlock(configure->configuration, entries))
        return true;
    return RootNodeConfiguration::toBlock(entries).mid(4) == configure->configuration.mid(4);
}

} // namespace

bool feedProcessorPackets(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return true;
    std::size_t const perRead = data[0] == 0 ? size : data[0];
    std::size_t position = 1;
    PacketBuilder::Receive const receive = [&](unsigned char* into, unsigned long length, bool* wouldBlock) -> long {
        std::size_t const n = std::min({std::size_t(length), perRead, size - position});
        // The peer closes once its bytes are used up.
        *wouldBlock = false;
        std::memcpy(into, data + position, n);
        position += n;
        return long(n);
    };
    // A status record writes the uptime of the moment it is sent; a fixed
    // clock keeps a packet written twice the same bytes.
    FixedUptime const clock;
    PacketBuilder builder;
    // Every call that goes on takes at least one byte, so this ends.
    for (;;) {
        smart_ptr<ProcessorCommsPacket> packet;
        std::size_t const before = position;
        if (!builder.readPacket(receive, packet))
            return true;
        if (packet && (!rewritesStably(*packet) || !dumpsAsXml(*packet) || !rootNodeBlockRewrites(*packet)))
            return false;
        if (position == before && !packet)
            return false;
    }
}
