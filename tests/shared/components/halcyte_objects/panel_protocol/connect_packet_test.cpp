#include <halcyte_objects/panel_protocol/connect_packet.h>
#include <halcyte_objects/panel_protocol/parametric_layout_entry.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

using ToskelProtocol::ConnectPacket;
using ToskelProtocol::ParametricLayoutEntry;

namespace {

ParametricLayoutEntry entryOf(quint8 first)
{
    ParametricLayoutEntry entry;
    for (std::size_t i = 0; i < entry.bytes.size(); ++i)
        entry.bytes[i] = quint8(first + i);
    return entry;
}

QByteArray entryBytes(quint8 first)
{
    ParametricLayoutEntry const entry = entryOf(first);
    return QByteArray(reinterpret_cast<char const*>(entry.bytes.data()), int(entry.bytes.size()));
}

TEST(ConnectPacket, NewPacketHasTheFixedLength)
{
    ConnectPacket const packet(4);
    EXPECT_EQ(packet.bytes(), hexBytes("0040002e") + QByteArray(42, '\0'));
}

TEST(ConnectPacket, UniformRectsAreLittleEndianAfterTheirCount)
{
    ConnectPacket packet(3);
    packet.setUniformRects(0x1203, {0x04030201, 2, 3, 4, 5, 6, 7, 0xA0B0C0D0});
    QByteArray const& bytes = packet.bytes();
    EXPECT_EQ(bytes.left(4), hexBytes("00300054"));
    EXPECT_EQ(bytes.mid(4, 47), QByteArray(47, '\0'));
    EXPECT_EQ(bytes.mid(51), hexBytes("03" "01020304 02000000 03000000 04000000 05000000 06000000 07000000 d0c0b0a0"));
}

TEST(ConnectPacket, HoldsAtMostTwoLayoutEntries)
{
    ConnectPacket packet(hexBytes("ff4ff82e") + QByteArray(42, '\x11'));
    EXPECT_TRUE(packet.addParametricLayoutEntry(entryOf(0x40)));
    EXPECT_EQ(packet.bytes().left(4), hexBytes("ff4ff84e"));
    EXPECT_TRUE(packet.addParametricLayoutEntry(entryOf(0x80)));
    QByteArray const two = packet.bytes();
    EXPECT_EQ(two, hexBytes("ff4ff86e") + QByteArray(42, '\x11') + entryBytes(0x40) + entryBytes(0x80));
    EXPECT_FALSE(packet.addParametricLayoutEntry(entryOf(0xC0)));
    EXPECT_EQ(packet.bytes(), two);
}

} // namespace
