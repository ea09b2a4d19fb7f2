/*
 * Checks Time's two text formats against tables of inputs and its clocks against the system's boot
 * clock and each other. The first format cuts off surplus digits while the second rounds them, so
 * the tables must not be merged. The clock tests compare readings taken shortly after one another
 * and therefore allow a second of difference.
 */
#include <os/time.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

TEST(Time, MillisecsToText)
{
    struct Case
    {
        qint64 ms;
        // Means decimal places normally, but frames per second when asFrames is set.
        unsigned int digits;
        bool asFrames;
        bool compact;
        char const* expected;
    };
    // Digits are cut, not rounded: 3723456 ms is 1 h 2 min 3.456 s and gives .45 with two digits.
    // Compact drops leading zero units and the first unit's padding, yet later units keep two
    // places (1:00:00). As frames, 500 ms at 25 per second is 12.5 and shows as 13.
    Case const cases[] = {
        {3723456, 3, false, false, "01:02:03.456"},
        {5000, 0, false, true, "5"},
        {59000, 0, false, true, "59"},
        {61000, 0, false, true, "1:01"},
        {61000, 0, false, false, "00:01:01"},
        {3723456, 2, false, true, "1:02:03.45"},
        {3723456, 1, false, true, "1:02:03.4"},
        {3600000, 0, false, true, "1:00:00"},
        {36000000, 0, false, false, "10:00:00"},
        {35999000, 0, false, false, "09:59:59"},
        {999, 1, false, false, "00:00:00.9"},
        {61005, 3, false, true, "1:01.005"},
        {61000, 7, false, true, "1:01"},
        {1500, 25, true, true, "1.13"},
        {1019, 50, true, true, "1.01"},
        {2000, 30, true, false, "00:00:02.00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Time::millisecsToText(c.ms, c.digits, c.asFrames, c.compact), QString(c.expected));
    }
}

TEST(Time, MillisecsToExactText)
{
    struct Case
    {
        qint64 ms;
        unsigned int digits;
        // Keeps a seconds part that is zero: 120000 ms is "2m 0.00s" with it, while 3600000 ms
        // without it is just "1h".
        bool showZero;
        char const* expected;
    };
    // Rounding comes before the split into units: 59960 ms with one digit becomes 60.0 s and
    // carries into "1m". Trailing zeros go only when another fraction digit remains, so 1500 ms is
    // "1.5s" but 1000 ms keeps "1.000s". Zero without showZero gives an empty text.
    Case const cases[] = {
        {1500, 3, false, "1.5s"},
        {1000, 3, false, "1.000s"},
        {1050, 3, false, "1.05s"},
        {1234, 3, false, "1.234s"},
        {1234, 2, false, "1.23s"},
        {1234, 1, false, "1.2s"},
        {1234, 0, false, "1s"},
        {1500, 0, false, "2s"},
        {1996, 2, false, "2.00s"},
        {59960, 1, false, "1m"},
        {90061001, 3, false, "1d 1h 1m 1.001s"},
        {3600000, 2, false, "1h"},
        {120000, 2, true, "2m 0.00s"},
        {0, 3, false, ""},
        {0, 0, true, "0s"},
        {1000, 4, false, "1.0000s"},
        {1230, 4, true, "1.23s"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Time::millisecsToExactText(c.ms, c.digits, c.showZero), QString(c.expected));
    }
}

TEST(Time, BootClockCountsFromTheMachinesBoot)
{
    timespec sinceBoot{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &sinceBoot), 0);
    // The seconds are widened before the multiplication so that the product is computed in 64
    // bits.
    qint64 const expected = qint64(sinceBoot.tv_sec) * 1000 + sinceBoot.tv_nsec / 1000000;
    qint64 const millis = Time::millisecsSinceBoot();
    qint64 const micros = Time::microsecsSinceBoot();
    EXPECT_GT(millis, 0);
    // The tolerance covers the time that passes between the two readings.
    EXPECT_NEAR(double(millis), double(expected), 1000.0);
    EXPECT_NEAR(double(micros / 1000), double(millis), 1000.0);
}

TEST(Time, CurrentCountsFromItsFirstCall)
{
    qint64 const first = Time::getCurrent();
    // The boot time at which getCurrent() stood at 0. It must stay the same, which the last check
    // verifies after time has passed.
    qint64 const offset = Time::millisecsSinceBoot() - first;
    EXPECT_GE(first, 0);
    EXPECT_GE(offset, 0);
    // Watches the clock under test pass 20 ms instead of sleeping them.
    qint64 const since = Time::millisecsSinceBoot();
    while (Time::millisecsSinceBoot() - since < 20)
        std::this_thread::yield();
    qint64 const later = Time::getCurrent();
    // The loop's starting point was read after first, so at least the same 20 ms lie between the
    // two getCurrent() readings.
    EXPECT_GE(later - first, 20);
    EXPECT_NEAR(double(Time::millisecsSinceBoot() - later), double(offset), 1000.0);
}

} // namespace
