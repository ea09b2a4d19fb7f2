#include <halcyte_objects/panel_protocol/status_packet.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

using ToskelProtocol::StatusPacket;
using Entry = StatusPacket::StatusEntry;

namespace {

// A packet whose byte k (from byte 4 on) holds k, with the version and
// length in its header.
QByteArray countingPacket(quint8 version, quint32 length, int size = 64)
{
    QByteArray bytes(size, '\0');
    for (int k = 4; k < size; ++k)
        bytes[k] = char(k);
    bytes[1] = char(version << 4 | 0x0F);
    bytes[2] = char(0xF8 | (length >> 8));
    bytes[3] = char(length & 0xFF);
    return bytes;
}

TEST(StatusPacket, CountsTheDevicesOfItsLength)
{
    struct Case {
        quint8 version;
        quint32 length;
        int size;
        quint32 count;
    };
    Case const cases[] = {
        {2, 35, 64, 2}, {4, 37, 64, 2}, {1, 29, 64, 1}, {3, 33, 64, 1}, {3, 34, 64, 2}, {4, 36, 64, 1},
        // Below a single device.
        {3, 28, 64, 0}, {4, 31, 64, 0}, {4, 0, 64, 0},
        // The length counts only as far as the bytes go.
        {4, 2047, 37, 2}, {4, 37, 20, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version) << " length " << c.length);
        EXPECT_EQ(StatusPacket(countingPacket(c.version, c.length, c.size)).getDeviceCount(), c.count);
    }
}

TEST(StatusPacket, CopiesTheEntriesOfEachVersion)
{
    struct Case {
        quint8 version;
        quint32 index;
        Entry entry;
    };
    Case const cases[] = {
        {1, 0, {24, 25, 26, 27, 28, 0}},
        {1, 5, {24, 25, 26, 27, 28, 0}},
        {2, 0, {25, 26, 27, 28, 29, 0}},
        {2, 1, {30, 31, 32, 33, 34, 0}},
        {3, 0, {26, 27, 28, 29, 30, 31}},
        {3, 1, {32, 33, 34, 35, 36, 0}},
        {4, 0, {26, 27, 28, 29, 30, 31}},
        {4, 2, {37, 38, 39, 40, 41, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version) << " entry " << c.index);
        EXPECT_EQ(StatusPacket(countingPacket(c.version, 64)).getStatusEntry(c.index), c.entry);
    }
}

TEST(StatusPacket, EntriesBeyondTheLengthOrTheBufferAreZero)
{
    Entry const none{};
    // Entry 1 of version 4 ends at byte 36.
    EXPECT_NE(StatusPacket(countingPacket(4, 37)).getStatusEntry(1), none);
    EXPECT_EQ(StatusPacket(countingPacket(4, 36)).getStatusEntry(1), none);
    EXPECT_EQ(StatusPacket(countingPacket(4, 64, 36)).getStatusEntry(1), none);
    EXPECT_EQ(StatusPacket(countingPacket(4, 64)).getStatusEntry(0xFFFFFFFF), none);
    EXPECT_EQ(StatusPacket(countingPacket(2, 64)).getStatusEntry(0x40000000), none);
    EXPECT_EQ(StatusPacket(QByteArray()).getStatusEntry(0), none);
    EXPECT_EQ(StatusPacket(QByteArray()).getDeviceCount(), 0u);
}

TEST(StatusPacket, PortStatusOfVersionOneTakesTheCurrentBitLayout)
{
    struct Case {
        quint8 version;
        quint8 stored;
        quint8 status;
    };
    Case const cases[] = {
        {1, 0x00, 0x00}, {1, 0x01, 0x01}, {1, 0x02, 0x01}, {1, 0x04, 0x02}, {1, 0x08, 0x02},
        {1, 0x70, 0x00}, {1, 0x8A, 0x83}, {1, 0xFF, 0x83}, {2, 0x8A, 0x8A}, {4, 0x7F, 0x7F},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version) << " byte " << int(c.stored));
        QByteArray bytes = countingPacket(c.version, 32);
        bytes[21] = char(c.stored);
        StatusPacket const packet(bytes);
        EXPECT_EQ(packet.getPortStatus(1), c.status);
        EXPECT_EQ(packet.getPortStatus(7), c.status);
    }
    EXPECT_EQ(StatusPacket(countingPacket(4, 32)).getPortStatus(0), 20);
    EXPECT_EQ(StatusPacket(countingPacket(4, 21)).getPortStatus(0), 20);
    EXPECT_EQ(StatusPacket(countingPacket(4, 21)).getPortStatus(1), 0);
    EXPECT_EQ(StatusPacket(countingPacket(4, 32, 20)).getPortStatus(0), 0);
}

} // namespace
