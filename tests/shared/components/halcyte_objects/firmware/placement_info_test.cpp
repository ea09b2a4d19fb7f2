/*
 * Pins the 16-byte image of a placement record and the getters that read it back. The records are
 * built through the constructor and then compared as hex text, so both field order and byte order
 * are fixed.
 */
#include "firmware_test_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

TEST(PlacementInfo, LaysOutSixteenLittleEndianBytes)
{
    PlacementInfo const p(0x12, 0xA1B2C3D4, 0x34, 0x5566778899AAull, 0x01020304);
    // The 48-bit destination offset is stored as its upper 16 bits, then its lower 32, each lowest
    // byte first: 0x5566 gives 66 55 and 0x778899AA gives AA 99 88 77. The transit offset follows
    // at byte 8.
    EXPECT_EQ(hex(bytesOf(p)), "12 34 66 55 AA 99 88 77 D4 C3 B2 A1 04 03 02 01");
    EXPECT_EQ(hex(bytesOf(PlacementInfo())), "FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(PlacementInfo, SplitsTheFortyEightBitDestinationOffset)
{
    struct Case {
        std::uint64_t given;
        std::uint64_t kept;
        char const* field; // bytes 2 to 7
    } const cases[] = {
        {(1ull << 32) + 16, (1ull << 32) + 16, "01 00 10 00 00 00"},
        {0xFFFFFFFFFFFFull, 0xFFFFFFFFFFFFull, "FF FF FF FF FF FF"},
        {0xAB0000000000001ull, 1, "00 00 01 00 00 00"}, // bits above 47 are dropped
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.given);
        PlacementInfo const p(0, 0, 3, c.given, 0);
        EXPECT_EQ(p.getDestinationOffset(), c.kept);
        EXPECT_EQ(hex(bytesOf(p), 2, 6), c.field);
    }
}

TEST(PlacementInfo, FieldSelectsTransitOrDestinationHalf)
{
    PlacementInfo const p(1, 100, 2, 1ull << 40, 7);
    EXPECT_EQ(p.getLocation(PlacementInfo::Transit), 1);
    EXPECT_EQ(p.getOffset(PlacementInfo::Transit), 100u);
    EXPECT_EQ(p.getLocation(PlacementInfo::Destination), 2);
    EXPECT_EQ(p.getOffset(PlacementInfo::Destination), 1ull << 40);
    EXPECT_EQ(p.getLen(), 7u);
}

} // namespace
