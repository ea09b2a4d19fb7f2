#include "fixed_uptime.h"
#include "processor_packet_samples.h"

#include <processor_comms/packet_builder.h>
#include <processor_comms/packet_factory.h>

#include <gorvik_core/smart_ptr.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <set>

namespace {

// Written, read back through the packet reader, written again: the same
// bytes, so every field survived the trip.
TEST(PacketTable, EveryClassReadsBackWhatItWrote)
{
    FixedUptime const clock;
    for (ProcessorPacketSample const& c : processorPacketSamples()) {
        SCOPED_TRACE(c.name);
        smart_ptr<ProcessorCommsPacket> const packet(c.make());
        QByteArray const bytes = packet->serialise();
        ASSERT_GE(bytes.size(), 8);
        EXPECT_STREQ(ProcessorCommsPacket::typeStr(packet->packetType()), QByteArray(c.name).split(' ').first());
        smart_ptr<ProcessorCommsPacket> const read(PacketBuilder::decode(packet->packetType(), bytes.mid(8)));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->packetType(), packet->packetType());
        EXPECT_EQ(read->serialise(), bytes);
    }
}

// Every registered code makes a packet of its own type, whose defaults
// write and read back; the samples cover every registered class.
TEST(PacketTable, EveryRegisteredCodeMakesItsOwnDefaultPacket)
{
    FixedUptime const clock;
    std::set<ProcessorCommsPacket::Type> tabled;
    for (ProcessorPacketSample const& c : processorPacketSamples())
        tabled.insert(smart_ptr<ProcessorCommsPacket>(c.make())->packetType());
    for (auto const& [code, creator] : PacketFactory::factories()) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(tabled.count(code)) << ProcessorCommsPacket::typeStr(code);
        smart_ptr<ProcessorCommsPacket> const packet(PacketFactory::create(code));
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->packetType(), code);
        QByteArray const bytes = packet->serialise();
        ASSERT_GE(bytes.size(), 8);
        smart_ptr<ProcessorCommsPacket> const read(PacketBuilder::decode(code, bytes.mid(8)));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->serialise(), bytes);
    }
}

// A payload cut anywhere still reads (fields past the end are zero or
// empty) or is dropped cleanly; one with extra bytes reads as without them.
TEST(PacketTable, TruncatedAndOverlongPayloadsAreHandledCleanly)
{
    FixedUptime const clock;
    for (ProcessorPacketSample const& c : processorPacketSamples()) {
        SCOPED_TRACE(c.name);
        smart_ptr<ProcessorCommsPacket> const packet(c.make());
        QByteArray const payload = packet->serialise().mid(8);
        for (int cut = 0; cut < payload.size(); ++cut)
            smart_ptr<ProcessorCommsPacket>(PacketBuilder::decode(packet->packetType(), payload.left(cut)));
        smart_ptr<ProcessorCommsPacket> const longer(
            PacketBuilder::decode(packet->packetType(), payload + QByteArray::fromHex("deadbeef")));
        ASSERT_TRUE(longer);
        EXPECT_EQ(longer->serialise(), packet->serialise());
    }
}

} // namespace
