/*
 * Pins the 256-byte image header down to its byte positions, and checks its defaults, version,
 * product-specific fields and CRC. The tests start from sampleHeader() or a default header and
 * look at the raw bytes through bytesOf(), so a changed layout fails even if the getters and
 * setters still agree with each other.
 */
#include "firmware_test_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

// Describes a list of one section: 16 + 176 = 192 bytes at 256, with its checksum at 448. setCrc()
// comes last because the CRC covers the entry added before it.
Header sampleHeader()
{
    std::uint8_t fields[28];
    for (int i = 0; i < 28; ++i)
        fields[i] = std::uint8_t(0xA0 + i);
    Header header(Product::VQ, SoftwareVersion(2, 5, 3, 0x41), PlacementInfo(0, 256, 0, 256, 192), 3, fields,
                  EncryptionInfo());
    header.getSectionListVerificationBlock().addEntry(VerificationType::Crc32b, PlacementInfo(0, 448, 0, 448, 4));
    header.setCrc();
    return header;
}

TEST(Header, LaysOutTwoHundredFiftySixBytes)
{
    ByteVector const b = bytesOf(sampleHeader());
    ASSERT_EQ(b.size(), 256u);
    EXPECT_EQ(hex(b, 0, 32), "49 49 56 32 EC 09 A7 88 01 00 00 00 00 00 00 00 "
                             "00 00 00 00 41 03 05 02 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(b, 32, 8), "03 00 00 00 A0 A1 A2 A3");
    // The last of the 28 field bytes: 36 + 27 = 63, holding 0xA0 + 27.
    EXPECT_EQ(b[63], 0xBB);
    EXPECT_EQ(hex(b, 64, 32), hex(ByteVector(32, 0)));
    EXPECT_EQ(hex(b, 96, 24), "00 00 00 00 00 01 00 00 00 01 00 00 C0 00 00 00 00 00 FF 00 00 00 00 00");
    EXPECT_EQ(hex(b, 120, 8), "01 00 00 00 00 00 00 00");
    EXPECT_EQ(le32(b, 128 + 4 + 8), 448u);
    EXPECT_EQ(le32(b, 240), crc32(b, 0, 240));
    EXPECT_EQ(hex(b, 244, 12), "FF FF FF FF FF FF FF FF FF FF FF FF");
}

TEST(Header, DefaultIsAnEmptyBufferForReading)
{
    Header const header;
    ByteVector const b = bytesOf(header);
    EXPECT_EQ(hex(b, 0, 24), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00");
    EXPECT_EQ(hex(b, 96, 2), "FF FF");
    EXPECT_EQ(hex(b, 244, 12), "FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(header.getProduct(), Product::Any);
}

TEST(Header, SoftwareVersionReadsBackAndOrdersAsANumber)
{
    Header const header = sampleHeader();
    SoftwareVersion version;
    header.getSoftwareVersion(version);
    EXPECT_EQ(SoftwareVersion::byteArrayFromVersion(version), QByteArray("\x02\x05\x03\x41", 4));
    Header newer = header;
    newer.setSoftwareVersion(SoftwareVersion(2, 6, 0, 0));
    // The most significant version part is stored in the highest byte, so the versions compare as
    // 0x02060000 > 0x02050341.
    EXPECT_GT(le32(bytesOf(newer), 20), le32(bytesOf(header), 20));
}

TEST(Header, ProductSpecificFieldsCopyOnlyWithANonZeroCount)
{
    Header header = sampleHeader();
    std::uint8_t out[28] = {};
    std::uint32_t count = 0;
    EXPECT_EQ(header.getProductSpecificFields(count, out), 3u);
    EXPECT_EQ(out[27], 0xBB);

    std::uint8_t const other[28] = {1};
    // A count of zero clears the stored fields, although the given array starts with 1, and the
    // getter then leaves the caller's buffer alone.
    header.setProductSpecificFields(0, other);
    std::uint8_t untouched[28] = {9};
    EXPECT_EQ(header.getProductSpecificFields(count, untouched), 0u);
    EXPECT_EQ(untouched[0], 9);
    EXPECT_EQ(hex(bytesOf(header), 32, 32), hex(ByteVector(32, 0)));
}

TEST(Header, CrcCoversBytesZeroTo239Only)
{
    ByteVector const good = bytesOf(sampleHeader());
    EXPECT_TRUE(recordFrom<Header>(good, 0).verifyCrc());
    for (std::size_t i = 0; i < 256; ++i) {
        // These four bytes hold the CRC itself and belong to neither group: damage below them must
        // be detected, damage above them must not matter.
        if (i >= 240 && i < 244)
            continue;
        SCOPED_TRACE(i);
        ByteVector damaged = good;
        damaged[i] ^= 0x01;
        EXPECT_EQ(recordFrom<Header>(damaged, 0).verifyCrc(), i >= 244);
    }
}

} // namespace
