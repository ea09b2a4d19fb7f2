/*
 * Exercises Event through its flag and its timeouts. Most of the tests work on a single thread,
 * driving set, reset and wait in turn and measuring elapsed time on a steady clock. The deadline
 * arithmetic is checked apart from any waiting, with fixed times passed to a static function. The
 * last test blocks real threads on one shared event.
 */
#include <os/event.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/time.h>

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(Event, SetBeforeWaitReturnsAtOnceAndStaysSet)
{
    for (bool wakeOne : {false, true}) {
        SCOPED_TRACE(wakeOne ? "wake one" : "wake all");
        Event event(false, wakeOne);
        event.set();
        // Three waits pass after one set, so a successful wait does not clear the flag in either
        // mode. If it did, the infinite wait would hang the test.
        EXPECT_TRUE(event.wait(0));
        EXPECT_TRUE(event.wait(Event::Infinite));
        EXPECT_TRUE(event.wait(10));
        event.reset();
        EXPECT_FALSE(event.wait(0));

        Event initiallySet(true, wakeOne);
        EXPECT_TRUE(initiallySet.wait(0));
    }
}

TEST(Event, ZeroOrNegativeWaitOnAClearEventReturnsFalseAtOnce)
{
    Event event(false, false);
    auto const start = Clock::now();
    EXPECT_FALSE(event.wait(0));
    EXPECT_FALSE(event.wait(-5));
    EXPECT_LT(msSince(start), 1000);
}

TEST(Event, TimedWaitRunsOut)
{
    Event event(false, false);
    auto const start = Clock::now();
    EXPECT_FALSE(event.wait(40));
    EXPECT_GE(msSince(start), 35);
}

TEST(Event, DeadlineCarriesIntoTheNextSecond)
{
    // The nanoseconds must carry into the seconds, or a wait begun late in a
    // second would fail at once.
    struct Case {
        char const* name;
        timeval now;
        int milliseconds;
        timespec expected;
    };
    // Worked case: 999000 us plus 300 ms is 1299000000 ns, so one second carries and 299000000 ns
    // remain. The longest finite wait adds 2147483 s and 646 ms, which must not overflow on the
    // way to nanoseconds.
    Case const cases[] = {
        {"no time", {100, 0}, 0, {100, 0}},
        {"within the second", {100, 250000}, 300, {100, 550000000}},
        {"from .999 into the next second", {100, 999000}, 300, {101, 299000000}},
        {"exactly onto the next second", {100, 500000}, 1500, {102, 0}},
        {"the last microsecond", {100, 999999}, 999, {101, 998999000}},
        {"the longest finite wait", {100, 999999}, Event::Infinite - 1, {2147584, 645999000}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        timespec const deadline = Event::deadlineAfter(c.now, c.milliseconds);
        EXPECT_EQ(deadline.tv_sec, c.expected.tv_sec);
        EXPECT_EQ(deadline.tv_nsec, c.expected.tv_nsec);
    }
}

TEST(Event, SetWakesEveryWaiterOfAWakeAllEvent)
{
    Event event(false, false);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (event.wait(Event::Infinite))
                ++woken;
        });
    std::thread timed([&] {
        if (event.wait(60000))
            ++woken;
    });
    // Some threads may not have reached wait yet. They still count, because the event stays set.
    event.set();
    for (std::thread& waiter : waiters)
        waiter.join();
    timed.join();
    EXPECT_EQ(woken, 4);
}

} // namespace
