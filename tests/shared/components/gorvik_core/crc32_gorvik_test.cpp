/*
 * Checks Crc32Gorvik::generate and verify against known values, with empty input and over split
 * data. This variant applies no final inversion, so a result is the plain register and can be
 * passed on as the next seed.
 */
#include <gorvik_core/crc32_gorvik.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

unsigned int crcOf(std::string const& text, unsigned int seed = 0)
{
    return Crc32Gorvik::generate(text.data(), static_cast<unsigned int>(text.size()), seed);
}

TEST(Crc32Gorvik, GivesPublishedCheckValues)
{
    // CRC-32/POSIX without its final inversion, and with seed 0xFFFFFFFF CRC-32/MPEG-2.
    EXPECT_EQ(crcOf("123456789"), 0x89A1897Fu);
    EXPECT_EQ(crcOf("abc"), 0x2C17398Cu);
    EXPECT_EQ(crcOf("123456789", 0xFFFFFFFF), 0x0376E6E7u);
}

TEST(Crc32Gorvik, ZeroLengthReturnsSeed)
{
    // With no bytes to read the null pointer is accepted and the seed comes back unchanged.
    for (unsigned int seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu})
        EXPECT_EQ(Crc32Gorvik::generate(nullptr, 0, seed), seed);
}

TEST(Crc32Gorvik, VerifyAcceptsOnlyTheGeneratedValue)
{
    char const data[] = "123456789";
    EXPECT_TRUE(Crc32Gorvik::verify(data, 9, 0x89A1897F, 0));
    EXPECT_FALSE(Crc32Gorvik::verify(data, 9, 0x89A1897E, 0));
    EXPECT_FALSE(Crc32Gorvik::verify(data, 8, 0x89A1897F, 0));
    EXPECT_TRUE(Crc32Gorvik::verify(data, 9, 0x0376E6E7, 0xFFFFFFFF));
    // The value belongs to seed 0xFFFFFFFF, so it must fail with seed 0.
    EXPECT_FALSE(Crc32Gorvik::verify(data, 9, 0x0376E6E7, 0));
}

TEST(Crc32Gorvik, ChainingOverSplitBuffersEqualsOnePass)
{
    std::string data;
    for (int i = 0; i < 300; ++i)
        data += static_cast<char>(i * 37 + 11);
    for (unsigned int seed : {0u, 0xFFFFFFFFu}) {
        unsigned int const whole = crcOf(data, seed);
        // Splits 0 and 300 leave one part empty and so depend on empty input returning its seed.
        for (std::size_t split = 0; split <= data.size(); ++split) {
            SCOPED_TRACE(split);
            EXPECT_EQ(crcOf(data.substr(split), crcOf(data.substr(0, split), seed)), whole);
        }
    }
}

} // namespace
