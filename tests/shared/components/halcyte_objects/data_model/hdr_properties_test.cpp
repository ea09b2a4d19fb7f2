/*
 * Checks the byte layout of the HDR properties. A record with known values is written and compared
 * with a fixed byte string, and that same string is then read back under version 1 and the current
 * version, so a swapped pair in either direction shows up. A copy one byte short must raise the
 * read error.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/hdr_properties.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(HdrProperties, StreamsItsFieldsInOrderInEveryVersion)
{
    HdrProperties written;
    written.hdrFormat = 3;
    // The fractions are sums of powers of two, so a double holds them exactly and EXPECT_EQ can
    // compare them: 0.125 is 3fc0000000000000.
    written.minDisplayMasteringLuminance = 0.125;
    written.maxDisplayMasteringLuminance = 1000;
    written.maxContentLightLevel = 800;
    written.maxFrameAverageLightLevel = 400;
    written.redPrimary = QPointF(0.75, 0.25);
    written.greenPrimary = QPointF(0.25, 0.75);
    written.bluePrimary = QPointF(0.125, 0.0625);
    written.whitePoint = QPointF(0.3125, 0.328125);
    // Three 16-bit levels follow the first double (1000 is 03e8, 800 is 0320, 400 is 0190), then
    // four points, x before y: 1 + 8 + 6 + 64 = 79 bytes.
    QByteArray const expected = QByteArray::fromHex("03"
                                                    "3fc0000000000000"
                                                    "03e8 0320 0190"
                                                    "3fe8000000000000 3fd0000000000000"
                                                    "3fd0000000000000 3fe8000000000000"
                                                    "3fc0000000000000 3fb0000000000000"
                                                    "3fd4000000000000 3fd5000000000000");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << written; }), expected);

    // No version branch: an old stream holds the same layout.
    for (quint16 version : {quint16(1), Halcyte::archiveVersion}) {
        SCOPED_TRACE(version);
        HdrProperties read;
        EXPECT_EQ(readFrom(expected, version, [&](InStream& in) { in >> read; }), 0);
        EXPECT_EQ(read.hdrFormat, 3);
        EXPECT_EQ(read.minDisplayMasteringLuminance, 0.125);
        EXPECT_EQ(read.maxDisplayMasteringLuminance, 1000);
        EXPECT_EQ(read.maxContentLightLevel, 800);
        EXPECT_EQ(read.maxFrameAverageLightLevel, 400);
        EXPECT_EQ(read.redPrimary, written.redPrimary);
        EXPECT_EQ(read.greenPrimary, written.greenPrimary);
        EXPECT_EQ(read.bluePrimary, written.bluePrimary);
        EXPECT_EQ(read.whitePoint, written.whitePoint);
    }

    // The missing byte is the last of the white point's y.
    HdrProperties truncated;
    EXPECT_EQ(errorOf([&] { readFrom(expected.left(expected.size() - 1), Halcyte::archiveVersion,
                                      [&](InStream& in) { in >> truncated; }); }),
              "Error reading from file");
}

} // namespace
