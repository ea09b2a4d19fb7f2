/*
 * Packets are checked against literal bytes in both directions: some are serialised and compared
 * as hex, others are built from hex payloads through `PacketBuilder::decode` or a direct `read`.
 * The hex strings fix the wire layout, so a changed field order or width shows up here.
 */
#include <processor_comms/connect_request_packet.h>
#include <processor_comms/connect_response_packet.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/payload_in_stream.h>
#include <processor_comms/single_value_packet.h>

#include <gorvik_core/smart_ptr.h>

#include <gtest/gtest.h>

namespace {

// Drops the 8 bytes ahead of the payload: four fixed bytes, a two-byte type and a two-byte length,
// as in `23052511 00cd 0010` below.
QByteArray payloadOf(ProcessorCommsPacket const& packet)
{
    return packet.serialise().mid(8);
}

TEST(ConnectionPackets, ConnectResponseLayouts)
{
    ConnectResponsePacket status;
    status.result = 4;
    status.hardwareStatus = 7;
    EXPECT_EQ(payloadOf(status).toHex(), QByteArray("0400000007"));

    ConnectResponsePacket accepted;
    accepted.result = 3;
    // The text is empty but not null, so it is written as a length of 0; a null array is written
    // as ffffffff.
    accepted.text = QLatin1String("");
    EXPECT_EQ(payloadOf(accepted).toHex(), QByteArray("0300000000"));

    // A reader follows the result byte: status after 4, text otherwise.
    ConnectResponsePacket read;
    // A stale value, to show that reading the text layout resets the status to 0.
    read.hardwareStatus = 9;
    PayloadInStream textLayout(QByteArray::fromHex("03" "00000004" "00410042"));
    ASSERT_TRUE(read.read(textLayout));
    EXPECT_EQ(read.text, QStringLiteral("AB"));
    EXPECT_EQ(read.hardwareStatus, 0u);

    smart_ptr<ProcessorCommsPacket> fresh(PacketBuilder::decode(2, QByteArray::fromHex("0400000007")));
    auto const& response = static_cast<ConnectResponsePacket const&>(*fresh);
    EXPECT_EQ(response.result, 4);
    EXPECT_EQ(response.hardwareStatus, 7u);
    EXPECT_TRUE(response.text.isNull());
}

TEST(ConnectionPackets, ConnectRequestWithoutDigestCarriesANullArray)
{
    ConnectRequestPacket request;
    EXPECT_EQ(payloadOf(request).toHex(), QByteArray("00ffffffff"));
    smart_ptr<ProcessorCommsPacket> read(PacketBuilder::decode(1, payloadOf(request)));
    ASSERT_TRUE(read);
    EXPECT_TRUE(static_cast<ConnectRequestPacket const&>(*read).digest.isNull());
}

TEST(ConnectionPackets, ShortPayloadsReadTheirMissingFieldsAsDefaults)
{
    // An older processor's answer with the result byte alone.
    smart_ptr<ProcessorCommsPacket> read(PacketBuilder::decode(2, QByteArray::fromHex("05")));
    ASSERT_TRUE(read);
    auto const& response = static_cast<ConnectResponsePacket const&>(*read);
    EXPECT_EQ(response.result, 5);
    EXPECT_TRUE(response.text.isEmpty());

    // Two bytes cannot fill a sixteen-byte id, so the value stays null instead of being partly
    // filled.
    smart_ptr<ProcessorCommsPacket> id(PacketBuilder::decode(205, QByteArray::fromHex("0102")));
    ASSERT_TRUE(id);
    EXPECT_TRUE(static_cast<RemoteIdPacket const&>(*id).value.isNull());
}

TEST(ConnectionPackets, RemoteIdIsTheSixteenUuidBytes)
{
    RemoteIdPacket packet(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    EXPECT_EQ(packet.serialise().toHex(), QByteArray("23052511" "00cd" "0010" "00112233445566778899aabbccddeeff"));
}

} // namespace
