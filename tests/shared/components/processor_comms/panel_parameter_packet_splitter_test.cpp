#include <processor_comms/packet_builder.h>
#include <processor_comms/panel_parameter_packet_splitter.h>

#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace PanelParameterPacketSplitterTestCases {

using Writes = std::map<NodeAddress, std::vector<PIDValue>>;

// Every packet goes whole and reads back as written; the reader's join of a
// device's entries over all packets gives back the writes.
Writes sentAndJoined(std::vector<SetPanelParametersPacket2> const& packets)
{
    Writes joined;
    for (SetPanelParametersPacket2 const& packet : packets) {
        QByteArray const bytes = packet.serialise();
        EXPECT_FALSE(bytes.isEmpty()) << "a packet passed the payload limit";
        EXPECT_LE(bytes.size() - ProcessorCommsPacket::HeaderSize, ProcessorCommsPacket::MaxPayloadSize);
        smart_ptr<SetPanelParametersPacket2> const read(static_cast<SetPanelParametersPacket2*>(
            PacketBuilder::decode(SetPanelParametersPacket2::TypeCode, bytes.mid(ProcessorCommsPacket::HeaderSize))));
        EXPECT_TRUE(read);
        if (!read)
            continue;
        for (auto const& [address, entries] : read->devices)
            joined[address].insert(joined[address].end(), entries.begin(), entries.end());
    }
    return joined;
}

// Distinct values, so that a reordering shows.
Writes wall(int devices, int entriesPerDevice, int valueBytes)
{
    Writes writes;
    for (int d = 0; d < devices; ++d)
        for (int e = 0; e < entriesPerDevice; ++e)
            writes[NodeAddress(0x1000 + d)].emplace_back(PID(quint16(e), quint16(d)),
                                                         QByteArray(valueBytes, char('a' + (d + e) % 26)));
    return writes;
}

TEST(PanelParameterPacketSplitterTest, EntrySizeMatchesTheWire)
{
    for (int const length : {0, 1, 3, 300}) {
        SetPanelParametersPacket2 one;
        one.devices[1].emplace_back(PID(7, 2), QByteArray(length, 'x'));
        SetPanelParametersPacket2 none;
        none.devices[1];
        EXPECT_EQ(quint64(one.serialise().size() - none.serialise().size()),
                  PanelParameterPacketSplitter::entrySize(one.devices[1].front()))
            << length;
    }
}

// Small maps stay one packet; large ones split below the limit, with each
// device's entries in order, whether many devices, one device with many
// entries or entries near the limit.
TEST(PanelParameterPacketSplitterTest, SplitsBelowTheLimitAndJoinsInOrder)
{
    struct Case {
        char const* name;
        Writes writes;
        std::size_t minPackets;
        std::size_t maxPackets;
    };
    std::vector<Case> const cases{
        {"small", wall(10, 2, 3), 1, 1},
        {"highlight of a big wall", wall(4000, 2, 3), 2, 3},
        {"one device, many entries", wall(1, 9000, 4), 2, 2},
        {"large values", wall(3, 2, 40000), 6, 6},
        {"a value that just fits", wall(1, 1, ProcessorCommsPacket::MaxPayloadSize - 4 - 12 - 10), 1, 1},
    };
    for (Case const& c : cases) {
        int dropped = -1;
        std::vector<SetPanelParametersPacket2> const packets = PanelParameterPacketSplitter::split(c.writes, &dropped);
        EXPECT_GE(packets.size(), c.minPackets) << c.name;
        EXPECT_LE(packets.size(), c.maxPackets) << c.name;
        EXPECT_EQ(dropped, 0) << c.name;
        EXPECT_TRUE(sentAndJoined(packets) == c.writes) << c.name;
    }
}

TEST(PanelParameterPacketSplitterTest, AValueTooLargeForAnyPacketIsLeftOut)
{
    Writes writes = wall(2, 1, 5);
    writes[0x1000].insert(writes[0x1000].begin(), {PID(1), QByteArray(ProcessorCommsPacket::MaxPayloadSize, 'z')});
    int dropped = 0;
    std::vector<SetPanelParametersPacket2> const packets = PanelParameterPacketSplitter::split(writes, &dropped);
    EXPECT_EQ(dropped, 1);
    writes[0x1000].erase(writes[0x1000].begin());
    EXPECT_TRUE(sentAndJoined(packets) == writes);
    EXPECT_TRUE(PanelParameterPacketSplitter::split(Writes()).empty());
}

// The same values for many devices: the devices are shared out, each packet
// carrying the values; values too many for one packet follow in order.
TEST(PanelParameterPacketSplitterTest, OneValueForManyDevices)
{
    std::set<NodeAddress> devices;
    for (NodeAddress a = 0; a < 20000; ++a)
        devices.insert(a * 3);
    std::vector<PIDValue> const values{{PID(4), QByteArray(1, '\x01')}, {PID(5), QByteArray(3, '\x02')}};
    std::vector<SetPanelParametersPacket> const packets = PanelParameterPacketSplitter::split(devices, values);
    ASSERT_GE(packets.size(), 3u);
    std::set<NodeAddress> covered;
    for (SetPanelParametersPacket const& packet : packets) {
        EXPECT_FALSE(packet.serialise().isEmpty());
        EXPECT_TRUE(packet.parameters == values);
        for (NodeAddress const a : packet.devices)
            EXPECT_TRUE(covered.insert(a).second);
    }
    EXPECT_TRUE(covered == devices);

    std::vector<PIDValue> many;
    for (int i = 0; i < 3; ++i)
        many.emplace_back(PID(quint16(i)), QByteArray(30000, char('0' + i)));
    std::vector<SetPanelParametersPacket> const split = PanelParameterPacketSplitter::split({7, 8}, many);
    ASSERT_EQ(split.size(), 2u);
    std::vector<PIDValue> joined;
    for (SetPanelParametersPacket const& packet : split) {
        EXPECT_FALSE(packet.serialise().isEmpty());
        EXPECT_EQ(packet.devices, (std::set<NodeAddress>{7, 8}));
        joined.insert(joined.end(), packet.parameters.begin(), packet.parameters.end());
    }
    EXPECT_TRUE(joined == many);
}

} // namespace PanelParameterPacketSplitterTestCases
