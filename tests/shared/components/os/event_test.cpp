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

// Returns just after the time of day has passed .999000 of a second.
void waitForEndOfSecond()
{
    for (;;) {
        timeval now{};
        gettimeofday(&now, nullptr);
        if (now.tv_usec >= 999000)
            return;
        if (now.tv_usec < 998000)
            std::this_thread::sleep_for(std::chrono::microseconds(998000 - now.tv_usec));
    }
}

TEST(Event, SetBeforeWaitReturnsAtOnceAndStaysSet)
{
    for (bool wakeOne : {false, true}) {
        SCOPED_TRACE(wakeOne ? "wake one" : "wake all");
        Event event(false, wakeOne);
        event.set();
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
    // From .999 s, 300 ms more ends at .299 of the next second: the
    // nanoseconds must carry into the seconds, or the wait fails at once.
    Event event(false, false);
    waitForEndOfSecond();
    auto const start = Clock::now();
    EXPECT_FALSE(event.wait(300));
    EXPECT_GE(msSince(start), 250);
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
    event.set();
    for (std::thread& waiter : waiters)
        waiter.join();
    timed.join();
    EXPECT_EQ(woken, 4);
}

} // namespace
