/*
 * Feeds scripted bytes to a packet builder and checks which packets come out, how many bytes are
 * consumed and when reading fails. A read call delivers at most one packet, and the builder keeps
 * a partly received one between calls, so a test may need several reads before a type shows up.
 * True with no packet means that more bytes are needed or that something was dropped; false means
 * that the stream has ended or failed.
 */
#include "scripted_peer.h"

#include <processor_comms/packet_factory.h>
#include <processor_comms/payloadless_packet.h>

#include <gtest/gtest.h>

namespace {

QByteArray heartbeat() { return HeartbeatRequestPacket().serialise(); }
QByteArray disconnect() { return DisconnectPacket().serialise(); }

class PacketBuilderTest : public ::testing::Test
{
protected:
    // One read call; the packet delivered, if any, in m_out.
    bool read()
    {
        // Cleared first so that deliveredType tells about this call, not an earlier one.
        m_out = nullptr;
        return m_builder.readPacket(m_peer.receive(), m_out);
    }
    int deliveredType() const { return m_out ? int(m_out->packetType()) : -1; }

    ScriptedPeer m_peer;
    PacketBuilder m_builder;
    smart_ptr<ProcessorCommsPacket> m_out;
};

TEST_F(PacketBuilderTest, OneBytePerReadDeliversOnTheLastByte)
{
    // Each byte arrives on its own before the next read call.
    QByteArray const packet = heartbeat();
    // A heartbeat is a bare 8-byte header: four bytes of magic, two of type and two of length.
    // With length 0 the packet is complete at i == 7.
    for (int i = 0; i < 8; ++i) {
        m_peer.bytes = packet.left(i + 1);
        ASSERT_TRUE(read());
        EXPECT_EQ(deliveredType(), i == 7 ? 15 : -1) << i;
    }
    // Nothing of the delivered packet may remain to be mistaken for the start of the next.
    EXPECT_EQ(m_builder.receivedCount(), 0u);
}

TEST_F(PacketBuilderTest, PayloadArrivingInPiecesIsAssembled)
{
    // A 10-byte payload of an unassigned code, then a heartbeat, the
    // socket handing over one byte per receive.
    m_peer.bytes = QByteArray::fromHex("23052511" "0014" "000a") + QByteArray(10, 'x') + heartbeat();
    m_peer.perRead = 1;
    // The stream is 26 bytes, 18 for the first packet and 8 for the heartbeat; the limit of 100
    // calls ends the loop if reading stalls.
    int calls = 0;
    while (deliveredType() != 15 && calls < 100) {
        ASSERT_TRUE(read());
        EXPECT_TRUE(deliveredType() == -1 || deliveredType() == 15);
        ++calls;
    }
    EXPECT_EQ(deliveredType(), 15);
    EXPECT_EQ(m_peer.position, m_peer.bytes.size());
}

TEST_F(PacketBuilderTest, TwoPacketsInOneBlockAreDeliveredOneByOne)
{
    m_peer.bytes = heartbeat() + disconnect();
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), 15);
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), 3);
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), -1);
}

TEST_F(PacketBuilderTest, BadMagicDropsFourBytesAndReadingGoesOn)
{
    m_peer.bytes = QByteArray::fromHex("deadbeef") + heartbeat();
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), -1);
    // Just the four magic bytes are gone, so the next read starts exactly at the heartbeat.
    EXPECT_EQ(m_peer.position, 4);
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), 15);
}

TEST_F(PacketBuilderTest, UnknownTypeIsConsumedWholeAndDropped)
{
    m_peer.bytes = QByteArray::fromHex("23052511" "0014" "000a") + QByteArray(10, 'x') + disconnect();
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), -1);
    // 8 header bytes plus the 10 (000a) of payload.
    EXPECT_EQ(m_peer.position, 18);
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), 3);
}

TEST_F(PacketBuilderTest, PayloadOfAPayloadlessTypeIsIgnored)
{
    // The three payload bytes must still be consumed, or the disconnect would be read from the
    // wrong offset.
    m_peer.bytes = QByteArray::fromHex("23052511" "000f" "0003" "010203") + disconnect();
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), 15);
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), 3);
}

TEST_F(PacketBuilderTest, NothingWaitingReturnsTrueWithNoPacket)
{
    ASSERT_TRUE(read());
    EXPECT_EQ(deliveredType(), -1);
}

TEST_F(PacketBuilderTest, PeerClosingMidHeaderOrMidPayloadFails)
{
    struct Case
    {
        char const* name;
        QByteArray bytes;
    } const cases[] = {
        {"before any byte", QByteArray()},
        {"in the magic", QByteArray::fromHex("2305")},
        {"in the type and length", QByteArray::fromHex("23052511" "00")},
        {"in the payload", QByteArray::fromHex("23052511" "0014" "000a" "0102")},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer and builder per case, so that leftover bytes cannot reach the next one.
        ScriptedPeer peer;
        peer.bytes = c.bytes;
        PacketBuilder builder;
        smart_ptr<ProcessorCommsPacket> out;
        // While the peer is open, a partial packet is no error; the same state fails once the peer
        // has closed.
        ASSERT_TRUE(builder.readPacket(peer.receive(), out));
        peer.closed = true;
        EXPECT_FALSE(builder.readPacket(peer.receive(), out));
        EXPECT_FALSE(out);
    }
}

TEST_F(PacketBuilderTest, ReadErrorFails)
{
    PacketBuilder::Receive const failing = [](unsigned char*, unsigned long, bool*) -> long { return -1; };
    EXPECT_FALSE(m_builder.readPacket(failing, m_out));
}

} // namespace
