/*
 * Checks the conversions between hundredths of a second, their text, and separate hours, minutes,
 * seconds and tenths. Text that cannot be read is expected to give 0, and a readable duration over
 * 24 hours is cut to 8640000.
 */
#include <os/centisecs.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>

namespace {

TEST(Centisecs, ReadsDurationFieldTexts)
{
    struct Case {
        char const* text;
        unsigned int centisecs;
    };
    // The last number is the seconds and cannot be left out: "1h 2m 3" is 3600 + 120 + 3 = 3723 s,
    // while "1h" alone gives 0. Thousandths are rounded, so 0.005 gives 1 and 0.004 gives 0.
    Case const cases[] = {
        {"", 0},
        {"45", 4500},
        {"1h 2m 3", 372300},
        {"1H2M3", 372300},
        {"2m 0", 12000},
        {"1h 30", 363000},
        {"1.5", 150},
        {"1.05", 105},
        {"0.004", 0},
        {"0.005", 1},
        {"25h 0", 8640000},
        {"24h 1", 8640000},
        {"99999999999999999999h 0", 0}, {"4294967296h 0", 8640000},
        {"1e9", 0},
        {"1.2.3", 0},
        {"1|2", 0},
        {"abc", 0},
        {"-5", 0},
        {"1h", 0},
        {"3s", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Time::_stringToCentisecs(QString::fromLatin1(c.text)), c.centisecs);
    }
}

TEST(Centisecs, WritesOnlyTheUnitsThatAreSet)
{
    struct Case {
        int centisecs;
        char const* text;
    };
    Case const cases[] = {
        {0, "0s"},        {150, "1.5s"},        {105, "1.05s"},    {5, "0.05s"},   {6000, "1m"},
        {6150, "1m 1.5s"}, {360050, "1h"},     {372345, "1h 2m 3.45s"}, {-7, "0s"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.centisecs);
        EXPECT_EQ(Time::_centisecsToString(c.centisecs), QString::fromLatin1(c.text));
    }
}

// Each value in the closing loop has whole seconds, so its text ends in the "s" that chopped(1)
// removes and that the reader would not accept.
TEST(Centisecs, SplitsAndJoinsHoursMinutesSecondsAndTenths)
{
    EXPECT_EQ(Time::_hMSDToCentisecs(1, 2, 3, 4), 372340u);
    EXPECT_EQ(Time::_hMSDToCentisecs(0, 0, 0, 0), 0u);
    unsigned int h = 9, m = 9, s = 9, d = 9;
    // The last 9 hundredths are dropped, not rounded: 372349 gives 4 tenths.
    Time::_centisecsToHMSD(372349, h, m, s, d);
    EXPECT_EQ((std::array<unsigned int, 4>{h, m, s, d}), (std::array<unsigned int, 4>{1, 2, 3, 4}));
    Time::_centisecsToHMSD(-1, h, m, s, d);
    EXPECT_EQ((std::array<unsigned int, 4>{h, m, s, d}), (std::array<unsigned int, 4>{0, 0, 0, 0}));
    // Whole seconds survive the text and back.
    for (int cs : {100, 4500, 6100, 363000, 8639900})
        EXPECT_EQ(Time::_stringToCentisecs(Time::_centisecsToString(cs).chopped(1)), unsigned(cs)) << cs;
}

} // namespace
