#include <halcyte_objects/panel_protocol/block_transfer_packet.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

using ToskelProtocol::BlockTransferPacket;

namespace {

quint32 lengthOf(QByteArray const& bytes)
{
    return (quint32(quint8(bytes.at(2))) & 7) << 8 | quint8(bytes.at(3));
}

TEST(BlockTransferPacket, WriteLayoutOfVersionThreeAndItsOlderForm)
{
    BlockTransferPacket packet;
    packet.initialise(0x1A2, 0x3B4);
    packet.setBlockInstance(0x105);
    packet.setResult(0x06);
    packet.setOffset(0x11223344);
    quint8 const data[10] = {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9};
    packet.setData(data, 10);
    QByteArray const current = hexBytes("0030001e 0000b4a2" "05000006 00000000" "44332211"
                                        "d0d1d2d3d4d5d6d7d8d9");
    EXPECT_EQ(packet.bytes(), current);

    packet.changeProtocolVersion(2);
    EXPECT_EQ(lengthOf(packet.bytes()), 27u);
    EXPECT_EQ(packet.bytes().left(27), hexBytes("0020001b 0000b4a2" "06 00000000" "44332211"
                                                "d0d1d2d3d4d5d6d7d8d9"));
    // A second conversion keeps the older layout as it is.
    packet.changeProtocolVersion(1);
    EXPECT_EQ(packet.bytes().left(27), hexBytes("0010001b 0000b4a2" "06 00000000" "44332211"
                                                "d0d1d2d3d4d5d6d7d8d9"));
    // Offset and data follow the current version.
    packet.setOffset(0x01020304);
    packet.setData(data, 2);
    EXPECT_EQ(packet.bytes().left(19), hexBytes("00100013 0000b4a2" "06 00000000" "04030201" "d0d1"));
}

TEST(BlockTransferPacket, LengthPacketsAndResponses)
{
    BlockTransferPacket prepare;
    prepare.setPrepareLength(0x01020304);
    EXPECT_EQ(prepare.bytes(), hexBytes("00300018 00000000 00000000 00000000 00000000 01020304"));
    BlockTransferPacket request;
    request.setReadRequestLength(0xA0B0C0D0);
    EXPECT_EQ(request.bytes().mid(20), hexBytes("a0b0c0d0"));
    EXPECT_EQ(lengthOf(request.bytes()), 24u);

    BlockTransferPacket response;
    response.setReadResponseLength(100);
    EXPECT_EQ(lengthOf(response.bytes()), 120u);
    response.setReadResponseLength(5000);
    EXPECT_EQ(lengthOf(response.bytes()), 1044u);
}

TEST(BlockTransferPacket, DataIsCutToOneKilobyte)
{
    std::vector<quint8> data(2000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = quint8(i * 7);
    BlockTransferPacket packet;
    packet.setData(data.data(), quint32(data.size()));
    EXPECT_EQ(lengthOf(packet.bytes()), 1044u);
    EXPECT_EQ(packet.bytes().size(), 1044);
    EXPECT_EQ(packet.bytes().mid(20), QByteArray(reinterpret_cast<char const*>(data.data()), 1024));
}

TEST(BlockTransferPacket, ShortBytesGrowInsteadOfWritingPast)
{
    BlockTransferPacket packet(hexBytes("0030"));
    packet.setResult(9);
    packet.setOffset(1);
    EXPECT_EQ(packet.bytes(), hexBytes("00300000 00000000 00000009 00000000 01000000"));
}

} // namespace
