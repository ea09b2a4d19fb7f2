/*
 * Checks how one colour channel moves between its 16-bit value and two stream forms. The stream
 * version picks the form on reading: below 422 a tag precedes a 12-bit value that is widened, from
 * 422 on the plain 16 bits stand alone. Writing ignores the version, and cut or untagged input is
 * expected to raise an error.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/colour_channel.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourChannel, ReadsTheFormOfItsStreamVersion)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        quint16 expected;
    };
    // The old form starts with tag 282 (011a). Its value moves up 4 bits and the top 4 of the 12
    // bits fill the gap, so 0x0123 becomes 0x1231 and 0x0fff reaches the full 65535.
    Case const cases[] = {
        {"16-bit, current", Halcyte::archiveVersion, "8008", 0x8008},
        {"16-bit from 422", 422, "0800", 2048},
        {"12-bit full scale", 421, "011a 0fff", 65535},
        {"12-bit half scale", 421, "011a 0800", 32776},
        {"12-bit zero", 421, "011a 0000", 0},
        {"12-bit, early version", 100, "011a 0123", 0x1231},
        // Bits above the 12 are not expected; the result keeps its low 16 bits.
        {"12-bit overflow", 421, "011a fff0", 0xff0f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourChannel channel;
        int const left = readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { in >> channel; });
        EXPECT_EQ(channel.value, c.expected);
        EXPECT_EQ(left, 0);
    }
}

TEST(ColourChannel, AlwaysWritesTheSixteenBitForm)
{
    for (quint16 version : {quint16(421), quint16(422), Halcyte::archiveVersion}) {
        SCOPED_TRACE(version);
        // Even bytes written at version 421 are in the new form, so they have to be read as 422 or
        // later.
        QByteArray const bytes = bytesWritten(version, [](OutStream& out) { out << ColourChannel{0xfff0}; });
        EXPECT_EQ(bytes, QByteArray::fromHex("fff0"));
    }
}

TEST(ColourChannel, MalformedInputFailsCleanly)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        char const* error;
    };
    Case const cases[] = {
        {"old form without its tag", 421, "0fff", "Tag mismatch when trying to read opening tag 282"},
        {"old form truncated", 421, "011a 0f", "Error reading from file"},
        {"old form empty", 421, "", "Error reading from file"},
        {"new form truncated", 422, "ff", "Error reading from file"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourChannel channel;
        EXPECT_EQ(errorOf([&] { readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { in >> channel; }); }),
                  c.error);
    }
}

} // namespace
