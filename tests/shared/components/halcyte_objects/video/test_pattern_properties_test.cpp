/*
 * Checks how TestPatternProperties is written to and read from a versioned byte stream. One hex
 * string holds the complete default layout; it serves as the expected output of save and as raw
 * material for the damaged streams. The version number is handed over beside the bytes, because it
 * decides whether load expects eight extra bytes in the middle.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/test_pattern_properties.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Platform 7, SDR, restricted, opaque black, opaque black, opaque white, horizontal.
constexpr char const* defaultsHex = "07 02 01 0000 0000 0000 ffff 0000 0000 0000 ffff ffff ffff ffff ffff 01";

TEST(TestPatternProperties, DefaultsRoundTrip)
{
    TestPatternProperties const defaults;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { defaults.save(out); });
    EXPECT_EQ(bytes, QByteArray::fromHex(defaultsHex));

    // These five fields get foreign values first, so an equal result proves that load wrote them
    // and did not just leave the defaults standing.
    TestPatternProperties read;
    read.platform = 1;
    read.format = HdrFormat::Pq;
    read.coloursRestricted = false;
    read.customColour = ColourData(1, 2, 3, 4);
    read.gradientOrientation = Qt::Vertical;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.platform, 7u);
    EXPECT_EQ(read.format, HdrFormat::Sdr);
    EXPECT_TRUE(read.coloursRestricted);
    EXPECT_EQ(read.customColour, ColourData(0, 0, 0, 65535));
    EXPECT_EQ(read.foregroundColour, ColourData(0, 0, 0, 65535));
    EXPECT_EQ(read.backgroundColour, ColourData(65535, 65535, 65535, 65535));
    EXPECT_EQ(read.gradientOrientation, Qt::Horizontal);
    EXPECT_EQ(std::unique_ptr<TestPatternProperties>(read.clone())->getInstanceTag(), 322u);
}

TEST(TestPatternProperties, SkipsTheValuesOfVersions428To434)
{
    QByteArray const head = QByteArray::fromHex("03 04 00");
    // These eight bytes sit between the restricted flag and the first colour. If load did not skip
    // them, platform and format would still be right, but customColour would start with 0901
    // instead of 1.
    QByteArray const skipped = QByteArray::fromHex("09 01 01 7fffffff 09");
    QByteArray const tail = QByteArray::fromHex("0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000b 000c 02");
    struct Case {
        quint16 version;
        bool skips;
    };
    // The pairs 427/428 and 434/435 pin both ends of the range, and 430 lies inside it.
    Case const cases[] = {{427, false}, {428, true}, {430, true}, {434, true}, {435, false}, {Halcyte::archiveVersion, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        TestPatternProperties read;
        EXPECT_EQ(readFrom(head + (c.skips ? skipped : QByteArray()) + tail, c.version,
                           [&](InStream& in) { read.load(in); }),
                  0);
        EXPECT_EQ(read.platform, 3u);
        EXPECT_EQ(read.format, HdrFormat::Hlg);
        EXPECT_FALSE(read.coloursRestricted);
        EXPECT_EQ(read.customColour, ColourData(1, 2, 3, 4));
        EXPECT_EQ(read.foregroundColour, ColourData(5, 6, 7, 8));
        EXPECT_EQ(read.backgroundColour, ColourData(9, 10, 11, 12));
        EXPECT_EQ(read.gradientOrientation, Qt::Vertical);
        // The skipped values are never written back.
        EXPECT_EQ(bytesWritten(c.version, [&](OutStream& out) { read.save(out); }), head + tail);
    }
}

TEST(TestPatternProperties, BadStreamsFailAndUnknownOrientationsAreKept)
{
    QByteArray const whole = QByteArray::fromHex(defaultsHex);
    struct Case {
        char const* name;
        QByteArray stream;
        quint16 version;
    };
    // The default layout has 28 bytes: three single bytes, three colours of eight bytes and the
    // orientation. Ten bytes therefore end inside the last word of the first colour. At version
    // 430 eight bytes go to the skipped values, so only 17 remain for the 25 still due and the
    // third colour runs out.
    Case const cases[] = {
        {"empty", QByteArray(), Halcyte::archiveVersion},
        {"cut in a colour", whole.left(10), Halcyte::archiveVersion},
        {"no orientation", whole.left(whole.size() - 1), Halcyte::archiveVersion},
        {"skipped values missing", whole, 430},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternProperties read;
        EXPECT_NE(errorOf([&] { readFrom(c.stream, c.version, [&](InStream& in) { read.load(in); }); }),
                  "(no exception)");
    }
    QByteArray odd = whole;
    odd[odd.size() - 1] = char(5);
    TestPatternProperties read;
    // Vertical is not the default, so finding it again shows that the unknown byte 5 left the
    // field alone and was not turned into Horizontal.
    read.gradientOrientation = Qt::Vertical;
    EXPECT_EQ(readFrom(odd, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.gradientOrientation, Qt::Vertical);
}

} // namespace
