/*
 * Pins the numbers behind the conversions between rates and indexes, the codes of two PLL settings
 * and the chain limits per card. Each test walks a table or an index range, and SCOPED_TRACE names
 * the input that failed. The three rate tests build on each other: one fixes the values at the
 * band edges, one the rounding, and one ties both directions together for indexes 0 to 255.
 */
#include <halcyte_objects/hardware/pwm_rates.h>

#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/hardware/scan_timing.h>

#include <gtest/gtest.h>

namespace {

using namespace PWM;

// Nominal rates climb in steps of 16384 up to index 26, 32768 up to index 66 and 65536 beyond. A
// maximum lies an eighth of the step to the next index above nominal, so index 25 ends at 1949696
// + 2048 and index 26 at 1966080 + 4096.
TEST(PwmRates, RatesOfIndexesAtTheBandEdges)
{
    struct Case {
        unsigned int index;
        quint32 min;
        quint32 nominal;
        quint32 max;
    };
    Case const cases[] = {
        {0, 1525760, 1540096, 1542144},
        {1, 1542144, 1556480, 1558528},
        {25, 1935360, 1949696, 1951744},
        {26, 1951744, 1966080, 1970176},
        {65, 3244032 - 32768 + 4096, 3244032, 3248128},
        {66, 3248128, 3276800, 3284992},
        {67, 3284992, 3342336, 3350528},
        {255, 3276800 + 65536 * 188 + 8192, 3276800 + 65536 * 189, 3276800 + 65536 * 189 + 8192},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(indexToMinRate(c.index), c.min);
        EXPECT_EQ(indexToNominalRate(c.index), c.nominal);
        EXPECT_EQ(indexToMaxRate(c.index), c.max);
    }
}

TEST(PwmRates, RatesRoundToTheirIndexAtTheBoundaries)
{
    struct Case {
        unsigned int rate;
        unsigned int index;
    };
    // A maximum still belongs to its index: 1542144 gives 0, 1542145 gives 1. Rates below the
    // first nominal give 0 too. The top rate is not clamped: (4294967295 - 3276800) / 65536 is
    // 65485 with a remainder above 8192, so the index is 66 + 65485 + 1 = 65552.
    Case const cases[] = {
        {0, 0},
        {1540095, 0},
        {1540096, 0},
        {1542144, 0},
        {1542145, 1},
        {1951744, 25},
        {1951745, 26},
        {1966079, 26},
        {1966080, 26},
        {3248128, 65},
        {3248129, 66},
        {3276799, 66},
        {3276800, 66},
        {3284992, 66},
        {3284993, 67},
        {0xFFFFFFFF, 66 + (0xFFFFFFFFu - 3276800) / 65536 + 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(rateToIndex(c.rate), c.index);
    }
}

TEST(PwmRates, EveryIndexRoundTrips)
{
    for (unsigned int i = 0; i <= 255; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rateToIndex(indexToNominalRate(i)), i);
        EXPECT_EQ(rateToIndex(indexToMaxRate(i)), i);
        // For i = 255 this expects 256, so the conversion must not stop at the loop's last index.
        EXPECT_EQ(rateToIndex(indexToMaxRate(i) + 1), i + 1);
        if (i > 0) {
            // A minimum is the maximum of the index below and rounds down to it; index 0 has no
            // such neighbour.
            EXPECT_EQ(rateToIndex(indexToMinRate(i)), i - 1);
            EXPECT_EQ(indexToMinRate(i), indexToMaxRate(i - 1));
        }
    }
}

TEST(PwmRates, Z7PllCodes)
{
    struct Case {
        unsigned short value;
        quint8 code;
    };
    // Matching is exact: 3000 lies between two listed values yet gets 11, the code for no match.
    // The currents below do the same with 5.
    Case const resistances[] = {
        {500, 10}, {1000, 9}, {2000, 8}, {4000, 7}, {6000, 6}, {8000, 5}, {10000, 4}, {12000, 3},
        {14000, 2}, {16000, 1}, {18000, 0}, {3000, 11}, {0, 11}, {65535, 11},
    };
    for (Case const& c : resistances) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(z7PllLfResistanceToBits(c.value), c.code);
    }
    Case const currents[] = {{5, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {15, 5}, {0, 5}, {65535, 5}};
    for (Case const& c : currents) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(z7PllCpCurrentToBits(c.value), c.code);
    }
}

TEST(PwmRates, ChainLimitsPerCard)
{
    struct Case {
        int card;
        quint32 timeshare;
        quint32 bits;
        quint32 normal;
        quint32 doubled;
    };
    Case const cases[] = {
        {3, 36, 7, 36, 72}, {4, 72, 7, 72, 144}, {5, 144, 8, 144, 288}, {0, 0, 0, 0, 0}, {6, 0, 0, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.card);
        CardType const card = CardType(c.card);
        EXPECT_EQ(getMaxNumChainsInTimeshare(card), c.timeshare);
        EXPECT_EQ(getMaxNumChainsInTimeshareBits(card), c.bits);
        EXPECT_EQ(getMaxChainCount(card, ClockingMode::Normal), c.normal);
        EXPECT_EQ(getMaxChainCount(card, ClockingMode::DoubleWithBuffers), c.doubled);
        EXPECT_EQ(getMaxChainCount(card, ClockingMode::DoubleWithFlipFlops), c.doubled);
        // A mode beyond the enumerators must count as Normal, not double the limit.
        EXPECT_EQ(getMaxChainCount(card, ClockingMode(3)), c.normal);
    }
}

} // namespace
