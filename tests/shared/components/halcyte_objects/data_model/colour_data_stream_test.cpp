/*
 * Checks the stream form of a four-channel colour, which is its channels one after another in a
 * fixed order. Versions below 422 are read as tagged 12-bit channels and widened, while output has
 * untagged 16-bit channels at the three versions tried. A colour that fails to load must keep its
 * former value.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/colour_data_stream.h>

#include <gorvik_gui/colour_data.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourDataStream, WritesFourSixteenBitChannelsRedFirst)
{
    for (quint16 version : {quint16(421), quint16(422), Halcyte::archiveVersion}) {
        SCOPED_TRACE(version);
        QByteArray const bytes =
            bytesWritten(version, [](OutStream& out) { out << ColourData(0x1234, 0x5678, 0x9abc, 0xdef0); });
        EXPECT_EQ(bytes, QByteArray::fromHex("1234 5678 9abc def0"));
    }
}

TEST(ColourDataStream, ReadsTheFormOfItsStreamVersion)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        ColourData expected;
    };
    // In the old form the tag 011a comes before each channel, so a colour takes 16 bytes instead
    // of 8.
    Case const cases[] = {
        {"16-bit, current", Halcyte::archiveVersion, "1234 5678 9abc def0", {0x1234, 0x5678, 0x9abc, 0xdef0}},
        {"16-bit from 422", 422, "ffff 0000 8000 ffff", {65535, 0, 0x8000, 65535}},
        {"12-bit channels widen", 421, "011a 0fff 011a 0000 011a 0800 011a 0fff", {65535, 0, 32776, 65535}},
        {"12-bit, early version", 100, "011a 0123 011a 0456 011a 0789 011a 0abc", {0x1231, 0x4564, 0x7897, 0xabca}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from 1s, so a channel expected to be 0 shows that it was really assigned.
        ColourData colour(1, 1, 1, 1);
        int const left = readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { in >> colour; });
        EXPECT_EQ(colour, c.expected);
        EXPECT_EQ(left, 0);
    }
}

TEST(ColourDataStream, RoundTripsInTheCurrentVersion)
{
    // Covers both ends of the 16-bit range, the top bit alone and a 7 that a 12-bit channel would
    // lose.
    ColourData const colour(7, 65535, 0, 32768);
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << colour; });
    ColourData back;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { in >> back; }), 0);
    EXPECT_EQ(back, colour);
}

TEST(ColourDataStream, MalformedInputFailsCleanlyAndKeepsTheColour)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        char const* error;
    };
    Case const cases[] = {
        {"new form truncated", 422, "1234 5678 9abc de", "Error reading from file"},
        {"new form empty", 422, "", "Error reading from file"},
        {"old form missing a channel", 421, "011a 0fff 011a 0000 011a 0800", "Error reading from file"},
        {"old form without its tags", 421, "0fff 0000 0800 0fff", "Tag mismatch when trying to read opening tag 282"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourData colour(1, 2, 3, 4);
        EXPECT_EQ(errorOf([&] { readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { in >> colour; }); }),
                  c.error);
        // In two of the cases three whole channels arrive before the error, so the reader has to
        // collect all four before it assigns any of them.
        EXPECT_EQ(colour, ColourData(1, 2, 3, 4));
    }
}

} // namespace
