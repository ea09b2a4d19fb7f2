/*
 * Pins the binary stream format of LedEmitterArray and how reading copes with counts other than
 * four. The levels helper fills an array by emitter name, which ties the order of the values in
 * the stream to the enumerators.
 */
#include <halcyte_objects/colour/led_emitter_colour.h>

#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

LedEmitterArray levels(double r, double g, double b, double f)
{
    LedEmitterArray a;
    a[LedEmitterColour::Red] = r;
    a[LedEmitterColour::Green] = g;
    a[LedEmitterColour::Blue] = b;
    a[LedEmitterColour::F] = f;
    return a;
}

TEST(LedEmitterArray, LayoutAndRoundTrip)
{
    LedEmitterArray const written = levels(1, 2, 0.5, -1);
    QByteArray const bytes = streamBytes([&](BinaryOutStream& out) { out << written; });
    // After the 16-bit 0022 and a 32-bit count come big-endian doubles in the order Red, Green,
    // Blue, F.
    EXPECT_EQ(bytes, hexBytes("0022 00000004 3ff0000000000000 4000000000000000 3fe0000000000000 bff0000000000000"));
    LedEmitterArray read;
    readBytes(bytes, [&](BinaryInStream& in) { in >> read; });
    EXPECT_EQ(read, written);
}

TEST(LedEmitterArray, CountsThatDiffer)
{
    LedEmitterArray a = levels(9, 9, 9, 9);
    // A shorter list replaces the leading elements and leaves the others at 9.
    readBytes(hexBytes("0022 00000001 3ff0000000000000"), [&](BinaryInStream& in) { in >> a; });
    EXPECT_EQ(a, levels(1, 9, 9, 9));
    readBytes(hexBytes("0022 00000005 3ff0000000000000 4000000000000000 3fe0000000000000 bff0000000000000"
                       "4000000000000000 2a"),
              [&](BinaryInStream& in) {
                  in >> a;
                  // The fifth double must be consumed though it has no place in the array;
                  // otherwise this read would return 0x40, its first byte, and not 0x2a.
                  quint8 next = 0;
                  in >> next;
                  EXPECT_EQ(next, 0x2a);
              });
    EXPECT_EQ(a, levels(1, 2, 0.5, -1));
}

TEST(LedEmitterArray, MalformedDataFails)
{
    // In turn: no data, a different leading number, one double where four are announced, and a
    // huge count with nothing behind it.
    char const* const cases[] = {"", "0006 00000004", "0022 00000004 3ff0000000000000", "0022 ffffffff"};
    for (char const* hex : cases) {
        SCOPED_TRACE(hex);
        readBytes(hexBytes(hex), [](BinaryInStream& in) {
            LedEmitterArray a;
            EXPECT_THROW(in >> a, std::runtime_error);
        });
    }
}

TEST(LedEmitterArray, StartsAtZero)
{
    EXPECT_EQ(LedEmitterArray(), levels(0, 0, 0, 0));
    EXPECT_EQ(LedEmitterArray::size(), 4u);
}

} // namespace
