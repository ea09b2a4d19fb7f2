/*
 * Checks that an address prints its upper 48 bits as hex pairs and its low 16 bits as a decimal
 * number after a comma.
 */
#include <halcyte_objects/vocabulary/node_address.h>

#include <gtest/gtest.h>

namespace {

TEST(NodeAddress, FormatsSixHexPairsAndTheSubDevice)
{
    struct Case {
        NodeAddress address;
        char const* text;
    };
    // A zero low part drops the comma: 0x...0003 ends in ",3", 0x...0000 in nothing.
    Case const cases[] = {
        {0, "00:00:00:00:00:00"},
        {0x0011223344550000ull, "00:11:22:33:44:55"},
        {0x0011223344550003ull, "00:11:22:33:44:55,3"},
        {0xAABBCCDDEEFF0000ull, "aa:bb:cc:dd:ee:ff"},
        {0xFFFFFFFFFFFFFFFFull, "ff:ff:ff:ff:ff:ff,65535"},
        {0x000000000000FFFFull, "00:00:00:00:00:00,65535"},
        {0x0102030405060100ull, "01:02:03:04:05:06,256"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatNodeAddress(c.address), c.text);
    }
    // The longest text is 17 characters of pairs, a comma and five digits.
    EXPECT_EQ(formatNodeAddress(0xFFFFFFFFFFFFFFFFull).size(), 23u);
}

} // namespace
