/*
 * Checks Crc32b::generate and verify against known values, with empty input and over split data.
 * Results are passed back as seeds, so a checksum can be built up piece by piece.
 */
#include <gorvik_core/crc32b.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

unsigned int crcOf(std::string const& text, unsigned int seed = 0)
{
    return Crc32b::generate(text.data(), static_cast<unsigned int>(text.size()), seed);
}

TEST(Crc32b, GivesPublishedCheckValues)
{
    // CRC-32/ISO-HDLC, the CRC-32 of zlib.
    EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
    EXPECT_EQ(crcOf("abc"), 0x352441C2u);
}

TEST(Crc32b, ZeroLengthReturnsSeed)
{
    // The seed must come back as it is, without a trace of any inversion, or chaining over an
    // empty part would break.
    for (unsigned int seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu})
        EXPECT_EQ(Crc32b::generate(nullptr, 0, seed), seed);
}

TEST(Crc32b, VerifyAcceptsOnlyTheGeneratedValue)
{
    char const data[] = "123456789";
    EXPECT_TRUE(Crc32b::verify(data, 9, 0xCBF43926, 0));
    EXPECT_FALSE(Crc32b::verify(data, 9, 0xCBF43927, 0));
    EXPECT_FALSE(Crc32b::verify(data, 8, 0xCBF43926, 0));
    // Same length and seed but other bytes: "123456" must not pass with the checksum of "456789".
    EXPECT_FALSE(Crc32b::verify(data, 6, Crc32b::generate(data + 3, 6, 0x12345678), 0x12345678));
    EXPECT_TRUE(Crc32b::verify(data + 3, 6, Crc32b::generate(data + 3, 6, 0x12345678), 0x12345678));
}

TEST(Crc32b, ChainingOverSplitBuffersEqualsOnePass)
{
    std::string data;
    for (int i = 0; i < 300; ++i)
        data += static_cast<char>(i * 37 + 11);
    for (unsigned int seed : {0u, 0x12345678u}) {
        unsigned int const whole = crcOf(data, seed);
        // Tries all 301 split points, including those that leave the first or the second part
        // empty.
        for (std::size_t split = 0; split <= data.size(); ++split) {
            SCOPED_TRACE(split);
            EXPECT_EQ(crcOf(data.substr(split), crcOf(data.substr(0, split), seed)), whole);
        }
    }
}

} // namespace
