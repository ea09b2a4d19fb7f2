#include <halcyte_objects/panel_protocol/parameter_message_packet.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using ToskelProtocol::ParameterMessagePacket;

namespace {

constexpr quint8 data700[] = {0xAB, 0xCD};
constexpr quint8 errorCode = 0x21;

// A type 1 message with a value of id 700 instance 1 and then an error of id 5.
ParameterMessagePacket workedMessage(quint8 version)
{
    ParameterMessagePacket packet(version, 1);
    EXPECT_TRUE(packet.addParam(700, 1, 2, data700));
    EXPECT_TRUE(packet.addError(5, 0, errorCode));
    return packet;
}

struct VersionCase {
    quint8 version;
    char const* bytes;
    quint32 secondOffset;
    quint8 instance;
};

TEST(ParameterMessagePacket, WorkedMessageAtEachVersion)
{
    VersionCase const cases[] = {
        {1, "00100011 00000102" "02bc02abcd" "00050021", 5, 0},
        {2, "00200013 00000102" "02bc0102abcd" "000500ff21", 6, 1},
        {3, "00300013 00000102" "02bc0102abcd" "000500ff21", 6, 1},
        {4, "00400013 00000102" "02bc0102abcd" "000500ff21", 6, 1},
    };
    for (VersionCase const& c : cases) {
        SCOPED_TRACE(int(c.version));
        ParameterMessagePacket const packet = workedMessage(c.version);
        EXPECT_EQ(packet.bytes(), hexBytes(c.bytes));
        EXPECT_EQ(packet.length(), quint32(packet.bytes().size()));
        EXPECT_EQ(packet.itemCount(), 2);

        // Read back from the received bytes alone.
        ParameterMessagePacket const received(packet.bytes());
        EXPECT_EQ(received.getParamOffset(0), 0u);
        EXPECT_EQ(received.getParamOffset(1), c.secondOffset);
        EXPECT_EQ(received.getParamID(0), 700);
        EXPECT_EQ(received.getParamID(1), 5);
        EXPECT_EQ(received.getParamInstance(0), c.instance);
        EXPECT_EQ(received.getParamLength(0), 2);
        EXPECT_EQ(received.getParamLength(1), c.version < 2 ? 0x00 : 0xFF);
        EXPECT_EQ(received.getParamError(0), 0);
        EXPECT_EQ(received.getParamError(1), errorCode);

        std::array<quint8, 4> data{};
        EXPECT_TRUE(received.getParamData(0, data.data(), quint32(data.size())));
        EXPECT_EQ(data, (std::array<quint8, 4>{0xAB, 0xCD, 0, 0}));
        data = {};
        EXPECT_TRUE(received.getParamData(0, data.data(), 1));
        EXPECT_EQ(data, (std::array<quint8, 4>{0xAB, 0, 0, 0}));
        EXPECT_FALSE(received.getParamData(1, data.data(), quint32(data.size())));
        // A third item lies beyond the length.
        EXPECT_EQ(received.getParamOffset(2), ParameterMessagePacket::noOffset);
        EXPECT_EQ(received.getParamID(2), ParameterMessagePacket::noId);
    }
}

TEST(ParameterMessagePacket, EachTypeTakesOnlyItsItems)
{
    struct Case {
        char const* name;
        quint8 type;
        bool id;
        bool param;
        bool error;
        bool raw;
        char const* items;
    };
    // Each message gets, in this order, a request of id 0x0102 instance 3, a
    // value of id 0x0405 instance 6 with one byte 0x77, an error of id 0x0708
    // instance 9 with code 0x0A and the raw item bytes 0B0C0D0E as one item.
    Case const cases[] = {
        {"requests", 0, true, false, false, false, "010203"},
        {"values or errors", 1, false, true, true, true, "04050601 77" "070809ff0a" "0b0c0d0e"},
        {"values to set", 2, false, true, false, false, "04050601 77"},
        {"results", 3, false, false, true, true, "0708090a" "0b0c0d0e"},
        {"other", 4, false, false, false, false, ""},
    };
    quint8 const value = 0x77;
    quint8 const raw[] = {0x0B, 0x0C, 0x0D, 0x0E};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterMessagePacket packet(2, c.type);
        EXPECT_EQ(packet.addParamId(0x0102, 3), c.id);
        EXPECT_EQ(packet.addParam(0x0405, 6, 1, &value), c.param);
        EXPECT_EQ(packet.addError(0x0708, 9, 0x0A), c.error);
        EXPECT_EQ(packet.addRawParams(raw, 4, 1), c.raw);
        QByteArray const items = hexBytes(c.items);
        EXPECT_EQ(packet.bytes().mid(8), items);
        EXPECT_EQ(packet.length(), quint32(8 + items.size()));
        EXPECT_EQ(packet.itemCount(), int(c.id) + int(c.param) + int(c.error) + int(c.raw));
    }
}

TEST(ParameterMessagePacket, ReadersFollowTheTypeLayouts)
{
    ParameterMessagePacket requests(ParameterMessagePacket(2, 0).bytes());
    ASSERT_TRUE(requests.addParamId(0x0102, 3));
    ASSERT_TRUE(requests.addParamId(0x0405, 6));
    EXPECT_EQ(requests.getParamOffset(1), 3u);
    EXPECT_EQ(requests.getParamID(1), 0x0405);
    EXPECT_EQ(requests.getParamInstance(1), 6);
    EXPECT_EQ(requests.getParamLength(1), 0);
    EXPECT_EQ(requests.getParamError(1), 0);
    quint8 byte = 0;
    EXPECT_FALSE(requests.getParamData(1, &byte, 1));

    ParameterMessagePacket results(1, 3);
    ASSERT_TRUE(results.addError(0x0102, 3, 0x44));
    ASSERT_TRUE(results.addError(0x0405, 6, 0x55));
    EXPECT_EQ(results.bytes().mid(8), hexBytes("010244" "040555"));
    EXPECT_EQ(results.getParamOffset(1), 3u);
    EXPECT_EQ(results.getParamError(1), 0x55);
    EXPECT_EQ(results.getParamInstance(1), 0);

    // A type above 3 has no readable items, whatever its bytes.
    ParameterMessagePacket other(hexBytes("0020000c 00000401" "01020304"));
    EXPECT_EQ(other.getParamOffset(0), ParameterMessagePacket::noOffset);
    EXPECT_EQ(other.getParamID(0), ParameterMessagePacket::noId);
    EXPECT_EQ(other.getParamInstance(0), 0);
    EXPECT_EQ(other.getParamError(0), 0);
}

TEST(ParameterMessagePacket, WritersKeepTheUninterpretedHeaderBits)
{
    ParameterMessagePacket packet(hexBytes("aa25f808 12340101"));
    ASSERT_TRUE(packet.addError(0x0102, 3, 0x44));
    EXPECT_EQ(packet.bytes(), hexBytes("aa25f80d 12340102" "010203ff44"));
}

TEST(ParameterMessagePacket, RefusesLengthsThatReadBackAsErrors)
{
    std::array<quint8, 255> data{};
    ParameterMessagePacket newer(2, 2);
    EXPECT_FALSE(newer.addParam(1, 0, 255, data.data()));
    EXPECT_TRUE(newer.addParam(1, 0, 254, data.data()));
    ParameterMessagePacket older(1, 2);
    EXPECT_FALSE(older.addParam(1, 0, 0, data.data()));
    EXPECT_TRUE(older.addParam(1, 0, 1, data.data()));
    EXPECT_EQ(older.itemCount(), 1);
}

TEST(ParameterMessagePacket, WritersStopAtTheLengthAndCountLimits)
{
    std::array<quint8, 200> data{};
    ParameterMessagePacket large(2, 2);
    int added = 0;
    while (large.addParam(1, 0, quint8(data.size()), data.data()))
        ++added;
    // 8 + 10 × 204 = 2048 would pass 2047.
    EXPECT_EQ(added, 9);
    EXPECT_EQ(large.length(), 8u + 9u * 204u);
    EXPECT_EQ(large.itemCount(), 9);

    ParameterMessagePacket many(1, 0);
    added = 0;
    while (many.addParamId(quint16(added), 0))
        ++added;
    EXPECT_EQ(added, 255);
    EXPECT_EQ(many.itemCount(), 255);
    EXPECT_EQ(many.length(), 8u + 255u * 2u);
    ParameterMessagePacket raw(1, 3);
    EXPECT_FALSE(raw.addRawParams(data.data(), 3, 256));
    EXPECT_EQ(raw.length(), 8u);
}

TEST(ParameterMessagePacket, ItemsBeyondTheLengthOrTheBufferReadAsAbsent)
{
    QByteArray const whole = workedMessage(2).bytes();
    // Every cut of the buffer, and every smaller declared length over the
    // whole buffer: the first item is 6 bytes from byte 8, the second 5.
    for (int cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        QByteArray shortLength = whole;
        shortLength[3] = char(cut);
        for (QByteArray const& bytes : {whole.left(cut), shortLength}) {
            ParameterMessagePacket const packet(bytes);
            bool const first = cut >= 14;
            bool const second = cut >= 19;
            std::array<quint8, 8> data{};
            EXPECT_EQ(packet.getParamOffset(0), first ? 0u : ParameterMessagePacket::noOffset);
            EXPECT_EQ(packet.getParamID(0), first ? 700 : ParameterMessagePacket::noId);
            EXPECT_EQ(packet.getParamInstance(0), first ? 1 : 0);
            EXPECT_EQ(packet.getParamLength(0), first ? 2 : 0);
            EXPECT_EQ(packet.getParamData(0, data.data(), quint32(data.size())), first);
            EXPECT_EQ(packet.getParamOffset(1), second ? 6u : ParameterMessagePacket::noOffset);
            EXPECT_EQ(packet.getParamError(1), second ? errorCode : 0);
        }
    }
}

TEST(ParameterMessagePacket, OversizedFieldsDoNotReadPast)
{
    struct Case {
        char const* name;
        char const* bytes;
        bool firstReadable;
    };
    Case const cases[] = {
        {"length byte beyond the packet", "00200010 00000101" "02bc01fe abcd0000", false},
        {"declared length beyond the buffer", "002007ff 00000101" "02bc0102 abcd", true},
        {"count beyond the items", "0020000e 000001ff" "02bc0102 abcd", true},
        {"header cut short", "0020", false},
        {"nothing", "", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterMessagePacket const packet(hexBytes(c.bytes));
        std::array<quint8, 300> data{};
        EXPECT_EQ(packet.getParamData(0, data.data(), quint32(data.size())), c.firstReadable);
        for (quint32 index = 1; index < 300; ++index) {
            EXPECT_EQ(packet.getParamOffset(index), ParameterMessagePacket::noOffset);
            EXPECT_EQ(packet.getParamID(index), ParameterMessagePacket::noId);
            EXPECT_FALSE(packet.getParamData(index, data.data(), quint32(data.size())));
            EXPECT_EQ(packet.getParamError(index), 0);
        }
    }
}

} // namespace
