#include <processor_comms/packet_factory.h>
#include <processor_comms/payloadless_packet.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/smart_ptr.h>
#include <gorvik_core/io/out_stream.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// A packet of an unassigned code whose payload is `size` bytes of 0xAB.
class FillerPacket : public ProcessorCommsPacket
{
public:
    explicit FillerPacket(int size, bool fail = false)
        : m_size(size)
        , m_fail(fail)
    {
    }
    Type packetType() const override { return 20; }
    bool read(InStream&) override { return true; }
    bool write(OutStream& out) const override
    {
        if (m_fail)
            throw std::runtime_error("Error writing to file");
        std::vector<unsigned char> bytes(std::size_t(m_size), 0xAB);
        out.writeRawData(bytes.data(), unsigned(bytes.size()));
        return true;
    }

private:
    int m_size;
    bool m_fail;
};

TEST(ProcessorCommsPacket, PayloadlessPacketIsTheHeaderAlone)
{
    EXPECT_EQ(HeartbeatRequestPacket().serialise(), QByteArray::fromHex("230525110" "00f0000"));
}

TEST(ProcessorCommsPacket, LengthFieldIsBigEndianAndPayloadFollows)
{
    QByteArray const bytes = FillerPacket(300).serialise();
    ASSERT_EQ(bytes.size(), 308);
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("2305251100140" "12c"));
    EXPECT_EQ(bytes.mid(8), QByteArray(300, char(0xAB)));
}

TEST(ProcessorCommsPacket, PayloadTooLongForTheLengthFieldOrFailingSerialisesEmpty)
{
    EXPECT_EQ(FillerPacket(65535).serialise().size(), 65535 + 8);
    EXPECT_TRUE(FillerPacket(65536).serialise().isEmpty());
    EXPECT_TRUE(FillerPacket(70000).serialise().isEmpty());
    EXPECT_TRUE(FillerPacket(4, true).serialise().isEmpty());
}

TEST(ProcessorCommsPacket, TypeNames)
{
    struct Case
    {
        ProcessorCommsPacket::Type type;
        char const* name;
    } const cases[] = {
        {0, "INVALID"},
        {1, "CONNECT_REQUEST"},
        {19, "CANCEL_SHUTDOWN"},
        {20, "Unknown"},
        {127, "Unknown"},
        {128, "NEW_PROJECT"},
        {145, "OBSOLETE_VIDEO_DATA"},
        {191, "IVRA_PASTE_RESPONSE"},
        {192, "Unknown"},
        {193, "OBSOLETE_GET_VIDEO_FRAME"},
        {203, "PENDING_FILE_TRANSFER"},
        {204, "Unknown"},
        {205, "REMOTE_ID"},
        {209, "Unknown"},
        {210, "LOG_SYNC"},
        {213, "HEARTBEAT_COMMS_ID"},
        {225, "TEST_NOTIFICATION_EVENT_RESPONSE"},
        {226, "Unknown"},
        {300, "Unknown"},
        {0xFFFF, "Unknown"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(ProcessorCommsPacket::typeStr(c.type), c.name);
    }
}

TEST(ProcessorCommsPacket, TraceLevelsAndInterleaveRuleOverEveryCode)
{
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        auto const type = ProcessorCommsPacket::Type(code);
        bool const chatty = code == 5 || code == 15 || code == 16;
        bool const interleaves =
            code == 15 || code == 16 || code == 137 || code == 140 || code == 168 || code == 204;
        ASSERT_EQ(ProcessorCommsPacket::packetTypeTraceLevel(type), chatty ? 3 : 2) << code;
        ASSERT_EQ(ProcessorCommsPacket::canInterleaveWithFileTransfer(type), interleaves) << code;
    }
    EXPECT_TRUE(HeartbeatResponsePacket().canInterleaveWithFileTransfer());
    EXPECT_FALSE(DisconnectPacket().canInterleaveWithFileTransfer());
}

ProcessorCommsPacket* createFirst() { return new FillerPacket(1); }
ProcessorCommsPacket* createSecond() { return new FillerPacket(2); }

TEST(PacketFactory, LastRegistrationOfACodeWinsAndUnknownCodesGiveNothing)
{
    PacketFactory first(60, &createFirst);
    PacketFactory second(60, &createSecond);
    smart_ptr<ProcessorCommsPacket> packet(PacketFactory::create(60));
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->serialise().size(), 8 + 2);
    PacketFactory::factories().erase(60);

    EXPECT_EQ(PacketFactory::create(61), nullptr);
    EXPECT_EQ(PacketFactory::create(11), nullptr);
}

} // namespace
