/*
 * Fills packets greedily in input order, adding up the bytes of counts, addresses and entries
 * before anything is added. The first form keeps a running total while walking the devices; the
 * second first cuts the values into groups, then spreads the devices over packets for each group.
 * The byte constants must match what the packets write, because these sums alone decide where a
 * packet ends.
 */
#include "panel_parameter_packet_splitter.h"
#include "payload_fields.h"

#include <iterator>

namespace {

// A count word.
constexpr quint64 kSplitterCountBytes = 4;
// An address, then its entry count.
constexpr quint64 kSplitterDeviceBytes = sizeof(NodeAddress) + kSplitterCountBytes;

} // namespace

quint64 PanelParameterPacketSplitter::entrySize(PIDValue const& entry)
{
    return PayloadFields::MinParameterValueBytes + quint64(entry.second.size());
}

std::vector<SetPanelParametersPacket2> PanelParameterPacketSplitter::split(
    std::map<NodeAddress, std::vector<PIDValue>> const& writes, int* dropped)
{
    std::vector<SetPanelParametersPacket2> packets;
    if (dropped)
        *dropped = 0;
    if (writes.empty())
        return packets;
    packets.emplace_back();
    quint64 used = kSplitterCountBytes;
    for (auto const& [address, entries] : writes) {
        // A device starts where its address and first entry still fit.
        std::vector<PIDValue>* current = nullptr;
        for (PIDValue const& entry : entries) {
            quint64 const size = entrySize(entry);
            // Tested as if the entry were alone in a packet: one device count, one device head and
            // the entry. Whatever passes is sure to fit a fresh packet, so the split below needs
            // no second test.
            if (kSplitterCountBytes + kSplitterDeviceBytes + size > PayloadLimit) {
                if (dropped)
                    ++*dropped;
                continue;
            }
            quint64 const needed = size + (current ? 0 : kSplitterDeviceBytes);
            if (used + needed > PayloadLimit) {
                // The pointer leads into the packet just closed, and growing the vector may move
                // that packet. Clearing it makes the device start again in the new packet, where
                // its head is counted once more.
                packets.emplace_back();
                used = kSplitterCountBytes;
                current = nullptr;
            }
            if (!current) {
                current = &packets.back().devices[address];
                used += kSplitterDeviceBytes;
            }
            current->push_back(entry);
            used += size;
        }
        // A device without entries is still named, as a single packet names it.
        if (entries.empty()) {
            if (used + kSplitterDeviceBytes > PayloadLimit) {
                packets.emplace_back();
                used = kSplitterCountBytes;
            }
            packets.back().devices[address];
            used += kSplitterDeviceBytes;
        }
    }
    // Only the first packet can end up empty, when every entry was too large and no device came
    // without entries.
    if (packets.back().devices.empty())
        packets.pop_back();
    return packets;
}

std::vector<SetPanelParametersPacket> PanelParameterPacketSplitter::split(std::set<NodeAddress> const& devices,
                                                                         std::vector<PIDValue> const& parameters,
                                                                         int* dropped)
{
    std::vector<SetPanelParametersPacket> packets;
    if (dropped)
        *dropped = 0;
    // The values in groups that fit beside one device.
    std::vector<std::vector<PIDValue>> groups(1);
    quint64 groupSize = 0;
    // What remains for values after the two count words and one address.
    quint64 const room = PayloadLimit - 2 * kSplitterCountBytes - sizeof(NodeAddress);
    for (PIDValue const& entry : parameters) {
        quint64 const size = entrySize(entry);
        if (size > room) {
            if (dropped)
                ++*dropped;
            continue;
        }
        if (groupSize + size > room) {
            groups.emplace_back();
            groupSize = 0;
        }
        groups.back().push_back(entry);
        groupSize += size;
    }
    if (devices.empty()) {
        // Nothing is written, but the request still goes, as one packet.
        packets.emplace_back();
        packets.back().parameters = groups.front();
        return packets;
    }
    for (std::vector<PIDValue> const& group : groups) {
        quint64 valuesSize = 0;
        for (PIDValue const& entry : group)
            valuesSize += entrySize(entry);
        // At least 1, because a group is no larger than `room`, which kept one address free;
        // otherwise the loop below would not advance. With two groups and devices that need three
        // packets each, six packets result.
        auto const perPacket = (PayloadLimit - 2 * kSplitterCountBytes - valuesSize) / sizeof(NodeAddress);
        auto device = devices.begin();
        while (device != devices.end()) {
            SetPanelParametersPacket packet;
            for (quint64 i = 0; i < perPacket && device != devices.end(); ++i, ++device)
                packet.devices.insert(packet.devices.end(), *device);
            packet.parameters = group;
            packets.push_back(std::move(packet));
        }
    }
    return packets;
}
