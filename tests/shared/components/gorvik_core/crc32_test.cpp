/*
 * Runs one set of tests over Crc32a and Crc32b, then compares these two and Crc32Gorvik with slow
 * bit-by-bit references. The typed tests take their expected values from CheckValues, so a further
 * variant needs a specialization there and an entry in Variants. The references work on the bare
 * register, and the inversions of the first two variants are added in the case table.
 */
#include <gorvik_core/crc32_gorvik.h>
#include <gorvik_core/crc32a.h>
#include <gorvik_core/crc32b.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The published check values of each variant: of "123456789" and of "abc".
template <typename Crc>
struct CheckValues;
template <>
struct CheckValues<Crc32a> { // CRC-32/BZIP2
    static constexpr unsigned int digits = 0xFC891918u;
    static constexpr unsigned int abc = 0x648CBB73u;
};
template <>
struct CheckValues<Crc32b> { // CRC-32/ISO-HDLC, the CRC-32 of zlib
    static constexpr unsigned int digits = 0xCBF43926u;
    static constexpr unsigned int abc = 0x352441C2u;
};

// Typed fixture: each test body is compiled once per entry in Variants, with the class under test
// as TypeParam.
template <typename Crc>
class Crc32Test : public ::testing::Test
{
protected:
    static unsigned int crcOf(std::string const& text, unsigned int seed = 0)
    {
        return Crc::generate(text.data(), static_cast<unsigned int>(text.size()), seed);
    }
};

using Variants = ::testing::Types<Crc32a, Crc32b>;
TYPED_TEST_SUITE(Crc32Test, Variants);

TYPED_TEST(Crc32Test, GivesPublishedCheckValues)
{
    // The this-> is required because the base class depends on the type parameter, so a plain
    // crcOf would not be found.
    EXPECT_EQ(this->crcOf("123456789"), CheckValues<TypeParam>::digits);
    EXPECT_EQ(this->crcOf("abc"), CheckValues<TypeParam>::abc);
}

TYPED_TEST(Crc32Test, ZeroLengthReturnsSeed)
{
    for (unsigned int seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu})
        EXPECT_EQ(TypeParam::generate(nullptr, 0, seed), seed);
}

TYPED_TEST(Crc32Test, VerifyAcceptsOnlyTheGeneratedValue)
{
    char const data[] = "123456789";
    unsigned int const check = CheckValues<TypeParam>::digits;
    EXPECT_TRUE(TypeParam::verify(data, 9, check, 0));
    EXPECT_FALSE(TypeParam::verify(data, 9, check + 1, 0));
    EXPECT_FALSE(TypeParam::verify(data, 8, check, 0));
    // The checksum is that of "456789", so it must fail for the first six bytes and pass only from
    // data + 3.
    EXPECT_FALSE(TypeParam::verify(data, 6, TypeParam::generate(data + 3, 6, 0x12345678), 0x12345678));
    EXPECT_TRUE(TypeParam::verify(data + 3, 6, TypeParam::generate(data + 3, 6, 0x12345678), 0x12345678));
}

TYPED_TEST(Crc32Test, ChainingOverSplitBuffersEqualsOnePass)
{
    std::string data;
    for (int i = 0; i < 300; ++i)
        data += static_cast<char>(i * 37 + 11);
    for (unsigned int seed : {0u, 0x12345678u}) {
        unsigned int const whole = this->crcOf(data, seed);
        for (std::size_t split = 0; split <= data.size(); ++split) {
            SCOPED_TRACE(split);
            // Chaining works although these variants invert their result: the next call inverts
            // its seed on entry, which restores the register as the first part left it.
            EXPECT_EQ(this->crcOf(data.substr(split), this->crcOf(data.substr(0, split), seed)), whole);
        }
    }
}

// The textbook bit-at-a-time register update, against which the fast
// table-driven and library forms are checked.
std::uint32_t bitwiseMsbFirst(std::uint32_t crc, unsigned char const* data, std::size_t length)
{
    // Each byte enters at the top and bits leave from the top. From register 0, byte 0x01 becomes
    // 0x01000000, seven shifts make it 0x80000000, and the eighth drops that bit and leaves
    // 0x04C11DB7.
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= std::uint32_t(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

std::uint32_t bitwiseReflected(std::uint32_t crc, unsigned char const* data, std::size_t length)
{
    // The mirror image: bytes enter at the bottom, bits leave from the bottom, and the polynomial
    // is 0x04C11DB7 with its bits reversed. From register 0, byte 0x80 is shifted down to 1 and
    // then becomes 0xEDB88320.
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

TEST(Crc32Variants, MatchTheBitwiseDefinitionAtEveryLengthAndAlignment)
{
    using Generate = unsigned int (*)(void const*, unsigned int, unsigned int);
    using Reference = std::uint32_t (*)(std::uint32_t, unsigned char const*, std::size_t);
    struct Case {
        char const* name;
        Generate generate;
        Reference reference;
    };
    // The first two references invert the seed and the result around the bare register update; the
    // third is used as it is.
    Case const cases[] = {
        {"CRC-32/BZIP2",
         &Crc32a::generate,
         [](std::uint32_t seed, unsigned char const* d, std::size_t n) { return ~bitwiseMsbFirst(~seed, d, n); }},
        {"CRC-32/ISO-HDLC",
         &Crc32b::generate,
         [](std::uint32_t seed, unsigned char const* d, std::size_t n) { return ~bitwiseReflected(~seed, d, n); }},
        {"unreflected, no inversion", &Crc32Gorvik::generate, &bitwiseMsbFirst},
    };
    // Every byte value, at each start offset within an eight-byte word, over
    // lengths that cover the word-sized steps and the bytes left after them.
    std::vector<unsigned char> data(600);
    // 151 is odd, so each full stretch of 256 bytes holds every value once, and the i >> 8 term
    // makes the second stretch differ from the first.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 151 + (i >> 8) * 7 + 3);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned int seed : {0u, 0xFFFFFFFFu, 0x9E3779B9u}) {
            for (std::size_t offset = 0; offset < 8; ++offset) {
                // The longest read ends at 7 + 592 = 599, inside the 600 bytes; larger offsets or
                // lengths need a larger buffer.
                for (std::size_t length : {1u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 65u, 256u, 511u, 592u}) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << " offset " << offset << " length " << length);
                    unsigned char const* p = data.data() + offset;
                    // The seed is the last argument of generate but the first of the reference.
                    // ASSERT_EQ stops at the first mismatch instead of reporting up to 1008 of
                    // them.
                    ASSERT_EQ(c.generate(p, unsigned(length), seed), c.reference(seed, p, length));
                }
            }
        }
    }
}

} // namespace
