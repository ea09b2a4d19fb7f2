/*
 * Checks run reporting, growth on demand, byte conversion and iteration of bitvector. bitsOf
 * builds a vector from a list of set positions and supplies both inputs and expected values, while
 * runsOf gathers what batchedCallback reports into a list that can be compared in one step. The
 * tests share no state.
 */
#include <gorvik_core/bitvector.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

bitvector bitsOf(std::size_t size, std::vector<std::size_t> const& set)
{
    bitvector bits(size);
    for (std::size_t i : set)
        bits.set(i);
    return bits;
}

std::vector<std::pair<unsigned long, unsigned long>> runsOf(bitvector const& bits)
{
    std::vector<std::pair<unsigned long, unsigned long>> runs;
    batchedCallback(bits, [&](unsigned long a, unsigned long b) { runs.emplace_back(a, b); });
    return runs;
}

TEST(Bitvector, BatchedCallbackReportsMaximalRuns)
{
    using Runs = std::vector<std::pair<unsigned long, unsigned long>>;
    EXPECT_EQ(runsOf(bitsOf(12, {1, 2, 3, 7, 9, 10})), (Runs{{1, 3}, {7, 7}, {9, 10}}));
    // Runs that cross a multiple of 64 must come out whole, as 63 to 65 does, and a run that
    // reaches the last bit, 199, must still be reported.
    EXPECT_EQ(runsOf(bitsOf(200, {63, 64, 65, 127, 128, 199})), (Runs{{63, 65}, {127, 128}, {199, 199}}));
    EXPECT_EQ(runsOf(bitsOf(10, {})), Runs{});
    EXPECT_EQ(runsOf(bitvector()), Runs{});
    // An empty callback throws only when it is called: one set bit gives a run to report, no set
    // bits give none.
    EXPECT_THROW(batchedCallback(bitsOf(3, {1}), {}), std::bad_function_call);
    EXPECT_NO_THROW(batchedCallback(bitsOf(3, {}), {}));
}

TEST(Bitvector, SafeOperationsGrowOnlyWhenAsked)
{
    bitvector v(10);
    EXPECT_FALSE(Gorvik::safeBitvectorSet(v, 100, false));
    EXPECT_EQ(v.size(), 10u);
    EXPECT_TRUE(Gorvik::safeBitvectorSet(v, 100, true));
    // Growth stops at the index plus one, 100 + 1, and the bits added below it are clear.
    EXPECT_EQ(v.size(), 101u);
    EXPECT_EQ(v.count(), 1u);
    EXPECT_TRUE(v.test(100));

    EXPECT_FALSE(Gorvik::safeBitvectorTest(v, 101));
    EXPECT_FALSE(Gorvik::safeBitvectorReset(v, 500));
    EXPECT_EQ(v.size(), 101u);
    EXPECT_TRUE(Gorvik::safeBitvectorReset(v, 100));
    EXPECT_FALSE(v.test(100));

    EXPECT_FALSE(Gorvik::safeBitvectorFlip(v, 200, false));
    EXPECT_TRUE(Gorvik::safeBitvectorFlip(v, 200, true));
    EXPECT_TRUE(Gorvik::safeBitvectorTest(v, 200));
    // Bit 200 now lies inside the vector, so the flip succeeds without leave to grow.
    EXPECT_TRUE(Gorvik::safeBitvectorFlip(v, 200, false));
    EXPECT_FALSE(Gorvik::safeBitvectorTest(v, 200));
}

TEST(Bitvector, MakeBitvector)
{
    EXPECT_EQ(Gorvik::makeBitvector(5), bitsOf(5, {}));
    EXPECT_EQ(Gorvik::makeBitvector(5, 4), bitsOf(5, {4}));
}

TEST(Bitvector, BytesAreLeastSignificantBitFirst)
{
    bitvector const nine = bitsOf(9, {0, 8});
    // The 0xAA filling shows that whole bytes are written: bits 9 to 15 have no source bit and
    // must become 0.
    unsigned char bytes[2] = {0xAA, 0xAA};
    bitvectorToBytes(nine, bytes);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x01);

    bitvector back(9);
    unsigned char const in[2] = {0x81, 0xFF}; // bits beyond the size are ignored
    bytesToBitvector(back, in);
    // 0x81 gives bits 0 and 7, and 0xFF gives only bit 8, since the target's size of 9 sets how
    // much is read.
    EXPECT_EQ(back, bitsOf(9, {0, 7, 8}));

    bitvector empty;
    bytesToBitvector(empty, in);
    EXPECT_EQ(empty.size(), 0u);
}

TEST(Bitvector, RangeLoopVisitsSetBitsInOrder)
{
    std::vector<std::size_t> seen;
    bitvector const some = bitsOf(130, {0, 64, 129});
    for (std::size_t i : make_bitvector_range(some))
        seen.push_back(i);
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 64, 129}));

    seen.clear();
    bitvector const none = bitsOf(70, {});
    for (std::size_t i : make_bitvector_range(none))
        seen.push_back(i);
    EXPECT_TRUE(seen.empty());

    bitvector const a = bitsOf(4, {1});
    bitvector const b = bitsOf(8, {5});
    EXPECT_EQ(bitvector_iterator(a) == bitvector_iterator(b), false);
    auto ia = bitvector_iterator(a);
    auto ib = bitvector_iterator(b);
    ++ia;
    ++ib;
    // End iterators compare equal even for vectors of different sizes, here 4 and 8.
    EXPECT_TRUE(ia == ib); // both at the end
}

} // namespace
