/*
 * Pins the byte layout of a verification entry, the checksum it keeps over its verification data,
 * and the limit of four entries in a block. Entries are appended through the block, whose bytes
 * are then read at computed offsets.
 */
#include "firmware_test_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

TEST(VerificationBlock, EntryLaysOutTwentyEightBytes)
{
    VerificationEntry const entry(VerificationType::Crc64EcmaMt25, PlacementInfo(0, 0x110, 0, 0x220, 8), 0xA1B2C3D4);
    // The placement starts at byte 4, with the destination offset 0x220 ahead of the transit
    // offset 0x110. The checksum is at byte 20, and four zero bytes follow.
    EXPECT_EQ(hex(bytesOf(entry)), "10 00 00 00 "
                                   "00 00 00 00 20 02 00 00 10 01 00 00 08 00 00 00 "
                                   "D4 C3 B2 A1 00 00 00 00");
    EXPECT_EQ(hex(bytesOf(VerificationEntry())), "FF 00 00 00 "
                                                 "FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                                 "00 00 00 00 00 00 00 00");
}

TEST(VerificationBlock, EntryKeepsTheCrcOfItsVerificationData)
{
    VerificationEntry entry;
    std::uint8_t const data[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    entry.setCrc(data, sizeof data);
    // This is the published CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(entry.getCrc(), 0xCBF43926u);
    EXPECT_TRUE(entry.verifyCrc(data, sizeof data));
    EXPECT_FALSE(entry.verifyCrc(data, sizeof data - 1));
    entry.setCrc(1);
    EXPECT_FALSE(entry.verifyCrc(data, sizeof data));
}

TEST(VerificationBlock, HoldsFourEntriesAtFixedOffsetsAndRefusesAFifth)
{
    VerificationBlock block;
    EXPECT_EQ(hex(bytesOf(block), 0, 8), "00 00 00 00 00 00 00 00");
    for (std::uint8_t i = 0; i < 4; ++i)
        EXPECT_TRUE(block.addEntry(VerificationType::Crc32b, PlacementInfo(0, 0x100u * (i + 1u), 0, 0, 4)));
    ByteVector const full = bytesOf(block);
    EXPECT_EQ(full[0], 4);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Entries start at 8, 36, 64 and 92. The transit offset lies 12 bytes into each: 4 before
        // the placement and 8 within it.
        std::size_t const at = 8 + 28 * i;
        EXPECT_EQ(full[at], 0); // Crc32b
        EXPECT_EQ(le32(full, at + 4 + 8), 0x100u * (i + 1));
    }
    EXPECT_FALSE(block.addEntry(VerificationEntry(VerificationType::Sha256, PlacementInfo(), 5)));
    // Comparing the whole image shows that a refused entry changes neither the count nor a stored
    // byte.
    EXPECT_EQ(bytesOf(block), full);
    EXPECT_EQ(block.getNumMethods(), 4);
}

} // namespace
