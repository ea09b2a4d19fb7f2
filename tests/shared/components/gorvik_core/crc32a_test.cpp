/*
 * Checks Crc32a::generate and verify against known values, with empty input and over split data.
 * crcOf starts from seed 0 unless a test passes another, such as the result of an earlier part.
 */
#include <gorvik_core/crc32a.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

unsigned int crcOf(std::string const& text, unsigned int seed = 0)
{
    return Crc32a::generate(text.data(), static_cast<unsigned int>(text.size()), seed);
}

TEST(Crc32a, GivesPublishedCheckValues)
{
    // CRC-32/BZIP2.
    EXPECT_EQ(crcOf("123456789"), 0xFC891918u);
    EXPECT_EQ(crcOf("abc"), 0x648CBB73u);
}

TEST(Crc32a, ZeroLengthReturnsSeed)
{
    for (unsigned int seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu})
        EXPECT_EQ(Crc32a::generate(nullptr, 0, seed), seed);
}

TEST(Crc32a, VerifyAcceptsOnlyTheGeneratedValue)
{
    char const data[] = "123456789";
    EXPECT_TRUE(Crc32a::verify(data, 9, 0xFC891918, 0));
    EXPECT_FALSE(Crc32a::verify(data, 9, 0xFC891919, 0));
    // One byte less must change the result, so the length has to be honoured.
    EXPECT_FALSE(Crc32a::verify(data, 8, 0xFC891918, 0));
    // A checksum taken from data + 3 must not pass for the first six bytes.
    EXPECT_FALSE(Crc32a::verify(data, 6, Crc32a::generate(data + 3, 6, 0x12345678), 0x12345678));
    EXPECT_TRUE(Crc32a::verify(data + 3, 6, Crc32a::generate(data + 3, 6, 0x12345678), 0x12345678));
}

TEST(Crc32a, ChainingOverSplitBuffersEqualsOnePass)
{
    std::string data;
    // 37 is odd, so the first 256 steps produce every byte value once.
    for (int i = 0; i < 300; ++i)
        data += static_cast<char>(i * 37 + 11);
    for (unsigned int seed : {0u, 0x12345678u}) {
        unsigned int const whole = crcOf(data, seed);
        for (std::size_t split = 0; split <= data.size(); ++split) {
            SCOPED_TRACE(split);
            EXPECT_EQ(crcOf(data.substr(split), crcOf(data.substr(0, split), seed)), whole);
        }
    }
}

} // namespace
