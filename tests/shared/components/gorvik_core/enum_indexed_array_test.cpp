/*
 * Checks an array indexed by enumerators whose range starts below zero.
 */
#include <gorvik_core/enum_indexed_array.h>

#include <gtest/gtest.h>

#include <numeric>

namespace {

enum class Stage : int { Input = -1, Scale = 0, Colour = 1, Output = 2 };

// A range that starts at a non-zero enumerator and ends before the last one.
using Gains = Gorvik::EnumIndexedArray<Stage, double, Stage::Input, Stage::Output>;

TEST(EnumIndexedArray, IndexesTheRangeByEnumerator)
{
    // The end enumerator is excluded: Input, Scale and Colour count, Output does not.
    static_assert(Gains::size() == 3);
    Gains gains;
    // A new array starts with zeros.
    EXPECT_EQ(std::accumulate(gains.begin(), gains.end(), 0.0), 0.0);
    gains[Stage::Input] = 1;
    gains[Stage::Scale] = 2;
    gains[Stage::Colour] = 4;
    double const expected[] = {1, 2, 4};
    std::size_t i = 0;
    for (double value : gains)
        EXPECT_EQ(value, expected[i++]);
    // Positions count from the first enumerator, so 0 maps to Input, whose value is -1.
    EXPECT_EQ(Gains::key(0), Stage::Input);
    EXPECT_EQ(Gains::key(2), Stage::Colour);

    Gains const copy = gains;
    EXPECT_EQ(copy, gains);
    EXPECT_EQ(copy[Stage::Colour], 4);
    // The copy must keep its own values.
    gains.fill(0.5);
    EXPECT_NE(copy, gains);
    EXPECT_EQ(gains[Stage::Scale], 0.5);
}

} // namespace
