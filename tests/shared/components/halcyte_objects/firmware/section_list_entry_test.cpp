/*
 * Pins the 176-byte image of a section list entry and the way its fixed-width name field is
 * written and read. Entries are turned into raw bytes and checked by offset; one test goes the
 * other way and reads an entry from altered bytes. The verification block is embedded at byte 56.
 */
#include "firmware_test_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

TEST(SectionListEntry, LaysOutOneHundredSeventySixBytes)
{
    SectionListEntry entry(QStringLiteral("fpga"), sid(0x01, 0x0203, 0x04), PlacementInfo(0, 452, 0, 452, 5),
                           EncryptionInfo(EncryptionType::Aes256Ctr, 7), 0x0A0B0C0D, 0x01);
    entry.getVerificationBlock().addEntry(VerificationType::Crc32b, PlacementInfo(0, 460, 0, 460, 4));
    ByteVector const b = bytesOf(entry);
    ASSERT_EQ(b.size(), 176u);
    // Identifier at 0, placement at 4, encryption at 20, the 0x0A0B0C0D argument at 24, the last
    // argument at 28, and the name from 31 to 47.
    EXPECT_EQ(hex(b, 0, 48), "01 03 02 04 "
                             "00 00 00 00 C4 01 00 00 C4 01 00 00 05 00 00 00 "
                             "11 00 07 00 "
                             "0D 0C 0B 0A "
                             "01 00 00 "
                             "66 70 67 61 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(b, 48, 8), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(b, 56, 8), "01 00 00 00 00 00 00 00");
    // The sum steps over the entry's 56 bytes, the block's 8-byte head, the 4 bytes before the
    // placement, and 8 more to the transit offset.
    EXPECT_EQ(le32(b, 56 + 8 + 4 + 8), 460u);
    EXPECT_EQ(entry.getSectionId(), sid(1, 0x203, 4));
    EXPECT_TRUE(entry.getEncrypted());
    EXPECT_EQ(entry.getName(), QStringLiteral("fpga"));
}

TEST(SectionListEntry, KeepsAtMostSixteenCharactersOfTheName)
{
    // The field has 17 bytes, but writing fills at most 16, so the last one stays zero as
    // terminator.
    struct Case {
        char const* name;
        char const* field; // bytes 31 to 47
        char const* readBack;
    } const cases[] = {
        {"abcdefghijklmnopqrst", "61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 00", "abcdefghijklmnop"},
        {"ABCDEFGHIJKLMNOP", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 00", "ABCDEFGHIJKLMNOP"},
        {"", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SectionListEntry const entry(QString::fromLatin1(c.name), sid(1), PlacementInfo(), EncryptionInfo(), 0, 0);
        EXPECT_EQ(hex(bytesOf(entry), 31, 17), c.field);
        EXPECT_EQ(entry.getName(), QString::fromLatin1(c.readBack));
    }
}

TEST(SectionListEntry, NameReadFromAnImageWithoutZeroByteTakesAllSeventeenBytes)
{
    // The constructor cannot produce a name without a terminator, so the bytes are patched by
    // hand. Reading must stop at the end of the field.
    ByteVector bytes = bytesOf(SectionListEntry());
    std::memset(bytes.data() + 31, 'x', 17);
    EXPECT_EQ(recordFrom<SectionListEntry>(bytes, 0).getName(), QString(17, QLatin1Char('x')));
}

TEST(SectionListEntry, DefaultIsAnInvalidPlainTextEntry)
{
    ByteVector const b = bytesOf(SectionListEntry());
    // Byte 20 is 0 for plain text, while byte 22, which holds the second encryption argument,
    // defaults to FF.
    EXPECT_EQ(hex(b, 0, 28), "FF 00 00 00 FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00");
    EXPECT_EQ(SectionListEntry().getVerificationBlock().getNumMethods(), 0);
}

} // namespace
