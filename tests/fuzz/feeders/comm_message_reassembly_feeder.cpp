/*
 * Builds packets from the input in short reads and passes their message fragments to a conduit
 * that joins them. The first byte sets the message limit, the pending limit and the read size. A
 * map remembers the size each unfinished message announced first, and the conduit's handler checks
 * a delivered message against it. The pending bytes and count are checked after each fragment.
 */
#include "fuzz_feeders.h"

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/comm_message_packet.h>
#include <processor_comms/packet_builder.h>

#include <comm/message_in.h>

#include <gorvik_core/smart_ptr.h>

#include <QByteArray>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <map>

bool feedCommMessageFragments(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return true;
    // Small limits, so that short inputs reach them.
    quint32 const maxMessage = 1u << (8 + (data[0] & 7));
    // A first byte of 73 gives messages of 1 << 9 = 512 bytes, 512 * 2 = 1024 pending and reads of
    // 2 bytes.
    quint64 const maxPending = quint64(maxMessage) * (1 + ((data[0] >> 3) & 3));
    std::size_t const perRead = (data[0] >> 5) == 0 ? size : std::size_t(data[0] >> 5);
    std::size_t position = 1;
    PacketBuilder::Receive const receive = [&](unsigned char* into, unsigned long length, bool* wouldBlock) -> long {
        // Comes to 0 once the input is used up, with wouldBlock false: an end, not a wait.
        std::size_t const n = std::min({std::size_t(length), perRead, size - position});
        *wouldBlock = false;
        std::memcpy(into, data + position, n);
        position += n;
        return long(n);
    };

    // The handler cannot return a verdict, so it clears this flag, which the loop tests after each
    // fragment.
    bool sound = true;
    // The total each message announced in its first fragment since it last
    // completed: what a delivered message must measure.
    std::map<QUuid, quint32> announced;
    QUuid current;
    CommMessageConduit conduit([](CommMessagePacket&, unsigned int) { return true; }, maxMessage, maxPending);
    conduit.setReceiveHandler([&](Comm::MessageIn& message, QVariant const& peer) {
        auto const first = announced.find(current);
        if (first == announced.end() || quint64(message.size()) != first->second || peer.isValid())
            sound = false;
        announced.erase(current);
    });

    PacketBuilder builder;
    for (;;) {
        smart_ptr<ProcessorCommsPacket> packet;
        std::size_t const before = position;
        if (!builder.readPacket(receive, packet))
            break;
        // Success with nothing consumed and no packet would repeat for ever.
        if (position == before && !packet)
            return false;
        if (!packet || packet->packetType() != CommMessagePacket::TypeCode)
            continue;
        // The type test above is what makes this cast valid.
        auto const& fragment = static_cast<CommMessagePacket const&>(*packet);
        // Set before buildMessage, because the handler finds the message through current.
        current = fragment.messageId;
        // emplace keeps an existing entry: if fragments announce 300 and then 500, 300 stays the
        // expected size.
        announced.emplace(fragment.messageId, fragment.messageSize);
        conduit.buildMessage(fragment.messageId, fragment.messageSize, fragment.data);
        // A message that was dropped rather than delivered starts afresh.
        if (!conduit.isPending(current))
            announced.erase(current);
        if (!sound || conduit.pendingBytes() > maxPending || conduit.pendingCount() > announced.size())
            return false;
    }
    return sound;
}
