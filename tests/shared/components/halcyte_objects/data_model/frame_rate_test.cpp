/*
 * Checks that a frame rate streams as an eight-byte double followed by one flag byte, and that
 * input ending before the flag fails.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/frame_rate.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRate, RateThenFractionalFlag)
{
    struct Case {
        char const* name;
        FrameRate rate;
        char const* hex;
    };
    // 59.94 is held as the nominal 60.0 (404e000000000000) with the flag set, so the double itself
    // stays whole.
    Case const cases[] = {
        {"59.94", {60.0, true}, "404e000000000000 01"},
        {"24", {24.0, false}, "4038000000000000 00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << c.rate; });
        EXPECT_EQ(bytes, QByteArray::fromHex(c.hex));
        // Starts with another rate and the opposite flag, so a read that skipped either field
        // would show.
        FrameRate read{1.0, !c.rate.fractional};
        EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { in >> read; }), 0);
        EXPECT_EQ(read.rate, c.rate.rate);
        EXPECT_EQ(read.fractional, c.rate.fractional);
    }
    FrameRate truncated;
    EXPECT_EQ(errorOf([&] {
                  readFrom(QByteArray::fromHex("404e000000000000"), Halcyte::archiveVersion,
                           [&](InStream& in) { in >> truncated; });
              }),
              "Error reading from file");
}

} // namespace
