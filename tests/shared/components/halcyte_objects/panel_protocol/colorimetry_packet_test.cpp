#include <halcyte_objects/panel_protocol/colorimetry_packet.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ToskelProtocol::ColorimetryPacket;

namespace {

TEST(ColorimetryPacket, NewPacketBytes)
{
    QByteArray const bytes = ColorimetryPacket().toByteArray();
    ASSERT_EQ(bytes.size(), 1422);
    EXPECT_EQ(bytes.left(8), hexBytes("014a058e 00000100"));
    EXPECT_EQ(bytes.mid(8), QByteArray(1414, '\0'));
}

TEST(ColorimetryPacket, RecordsLieAtTheirOffsets)
{
    ColorimetryPacket packet;
    packet.typeSettings()[0].bytes.fill(0x11);
    packet.typeSettings()[15].bytes.fill(0x22);
    packet.groupSettings()[0].bytes.fill(0x33);
    packet.groupSettings()[64].bytes.fill(0x44);
    QByteArray const bytes = packet.toByteArray();
    EXPECT_EQ(bytes.mid(8, 64), QByteArray(64, '\x11'));
    EXPECT_EQ(bytes.mid(72, 64), QByteArray(64, '\0'));
    EXPECT_EQ(bytes.mid(968, 64), QByteArray(64, '\x22'));
    EXPECT_EQ(bytes.mid(1032, 6), QByteArray(6, '\x33'));
    EXPECT_EQ(bytes.mid(1038, 6), QByteArray(6, '\0'));
    EXPECT_EQ(bytes.mid(1416), QByteArray(6, '\x44'));
}

TEST(ColorimetryPacket, GammaCurveIndexesBothWays)
{
    struct Case {
        double gamma;
        quint16 index;
    };
    Case const cases[] = {
        {1.0, 1024}, {2.2, 1496}, {2.35, 1536}, {2.6, 1597}, {1.0 / 2.35, 512},
        // Beyond the curves: the nearest end.
        {5.6, 2047}, {100.0, 2047}, {1e-7, 0}, {0.0, 0}, {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 2047},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.gamma);
        EXPECT_EQ(ColorimetryPacket::getCurveIndexFromGamma(c.gamma), c.index);
    }
    EXPECT_DOUBLE_EQ(ColorimetryPacket::getGammaFromCurveIndex(1536), 2.35);
    EXPECT_DOUBLE_EQ(ColorimetryPacket::getGammaFromCurveIndex(1024), 1.0);
    EXPECT_DOUBLE_EQ(ColorimetryPacket::getGammaFromCurveIndex(1536 + 64), std::pow(2.35, 1.125));
    // Every index reads back through its gamma.
    for (quint16 index = 1; index < 2048; ++index)
        ASSERT_EQ(ColorimetryPacket::getCurveIndexFromGamma(ColorimetryPacket::getGammaFromCurveIndex(index)), index);
}

TEST(ColorimetryPacket, ColourTemperatureCorrectionWord)
{
    struct Case {
        char const* name;
        quint16 a;
        quint16 b;
        quint16 c;
        quint32 word;
    };
    Case const cases[] = {
        {"b and c", 0xFFFF, 0x8000, 0x4000, 0b110u << 18 | 128u << 9 | 256u},
        {"a and c", 0x8000, 0xFFFF, 0x4000, 0b101u << 18 | 128u << 9 | 256u},
        {"a and b", 0x8000, 0x4000, 0xFFFF, 0b011u << 18 | 128u << 9 | 256u},
        {"all full", 0xFFFF, 0xFFFF, 0xFFFF, 0b110u << 18 | 511u << 9 | 511u},
        {"low bits dropped", 0x007F, 0x0080, 0x1234, 0b011u << 18 | 1u << 9 | 0u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorimetryPacket::getColourTemperatureCorrection(c.a, c.b, c.c), c.word);
    }
}

TEST(ColorimetryPacket, GroupWordIsBigEndianInBytesTwoToFive)
{
    ColorimetryPacket::GroupSettings group;
    group.bytes = {0xAA, 0xBB, 0, 0, 0, 0};
    group.setGammaAndColourTemperature(2.2, 0xFFFF, 0x8000, 0x4000);
    quint32 const word = 1496u << 21 | 0b110u << 18 | 128u << 9 | 256u;
    EXPECT_EQ(group.gammaAndColourTemperature(), word);
    EXPECT_EQ(group.bytes, (std::array<quint8, 6>{0xAA, 0xBB, quint8(word >> 24), quint8(word >> 16),
                                                   quint8(word >> 8), quint8(word)}));
    EXPECT_EQ(word, 0xBB190100u);
}

TEST(ColorimetryPacket, HdrFormats)
{
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(ColorimetryPacket::isHdr(ColorimetryPacket::Format(code)), code == 1 || code == 2) << code;
}

} // namespace
