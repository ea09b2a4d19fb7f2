#include <gorvik_core/crc32a.h>
#include <gorvik_core/crc32b.h>

#include <gtest/gtest.h>

#include <string>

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
            EXPECT_EQ(this->crcOf(data.substr(split), this->crcOf(data.substr(0, split), seed)), whole);
        }
    }
}

} // namespace
