#include <gorvik_core/watchdog.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The watchdog is process-wide: each test starts with no guard enabled, no
// override in force and callbacks that record into the fixture.
class WatchdogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset();
        record();
    }
    void TearDown() override
    {
        reset();
        Watchdog::setCallbacks({}, {}, {});
    }

    void record()
    {
        Watchdog::setCallbacks([this] { ++m_rounds; },
                               [this](unsigned int seconds) { m_calls.push_back("override " + std::to_string(seconds)); },
                               [this] { m_calls.push_back("clear"); });
    }
    static void reset()
    {
        for (unsigned int guard = 0; guard < 32; ++guard)
            Watchdog::setGuardEnabled(guard, false);
        for (int i = 0; i < 100; ++i)
            Watchdog::clearTimeoutOverride();
    }

    std::atomic<int> m_rounds{0};
    std::vector<std::string> m_calls;
};

TEST_F(WatchdogTest, RoundCompletesWhenEveryEnabledGuardHasTickled)
{
    Watchdog::setGuardEnabled(0, true);
    Watchdog::setGuardEnabled(1, true);
    Watchdog::tickle(0);
    Watchdog::tickle(0);
    EXPECT_EQ(m_rounds, 0);
    Watchdog::tickle(1);
    EXPECT_EQ(m_rounds, 1);
    Watchdog::tickle(1);
    EXPECT_EQ(m_rounds, 1);
    Watchdog::tickle(0);
    EXPECT_EQ(m_rounds, 2);
}

TEST_F(WatchdogTest, GuardNumbersWrapAt32)
{
    Watchdog::setGuardEnabled(33, true);
    Watchdog::tickle(1);
    EXPECT_EQ(m_rounds, 1);
    Watchdog::setGuardEnabled(1, false);
    Watchdog::tickle(33);
    EXPECT_EQ(m_rounds, 1);
}

TEST_F(WatchdogTest, TickleOfAGuardNotEnabledChangesNothing)
{
    Watchdog::tickle(5);
    EXPECT_EQ(m_rounds, 0);
    Watchdog::setGuardEnabled(0, true);
    Watchdog::setGuardEnabled(1, true);
    Watchdog::tickle(2);
    Watchdog::tickle(0);
    EXPECT_EQ(m_rounds, 0);
    Watchdog::tickle(1);
    EXPECT_EQ(m_rounds, 1);
}

TEST_F(WatchdogTest, DisablingTheLastWaitingGuardLeavesTheRoundToTheNextTickle)
{
    Watchdog::setGuardEnabled(0, true);
    Watchdog::setGuardEnabled(1, true);
    Watchdog::tickle(0);
    Watchdog::setGuardEnabled(1, false);
    EXPECT_EQ(m_rounds, 0);
    Watchdog::tickle(0);
    EXPECT_EQ(m_rounds, 1);

    // A disabled guard's tickle is forgotten: enabled again, it must tickle anew.
    Watchdog::setGuardEnabled(1, true);
    Watchdog::tickle(1);
    Watchdog::setGuardEnabled(1, false);
    Watchdog::setGuardEnabled(1, true);
    Watchdog::tickle(0);
    EXPECT_EQ(m_rounds, 1);
    Watchdog::tickle(1);
    EXPECT_EQ(m_rounds, 2);
}

TEST_F(WatchdogTest, ExactlyOneTickleCallsBackPerRoundAcrossThreads)
{
    unsigned int const guards = 8;
    int const roundsPerThread = 2000;
    for (unsigned int guard = 0; guard < guards; ++guard)
        Watchdog::setGuardEnabled(guard, true);

    // Each thread tickles its guard; a round completes only after all of
    // them, so no more rounds than any one thread's tickles can happen, and
    // with every thread done the count of rounds is no larger than that.
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (unsigned int guard = 0; guard < guards; ++guard) {
        threads.emplace_back([guard, &go] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < roundsPerThread; ++i)
                Watchdog::tickle(guard);
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GE(m_rounds, 1);
    EXPECT_LE(m_rounds, roundsPerThread);

    // Afterwards rounds still complete one callback each.
    int const before = m_rounds;
    for (int round = 0; round < 3; ++round) {
        for (unsigned int guard = 0; guard < guards; ++guard)
            Watchdog::tickle(guard);
    }
    EXPECT_GE(m_rounds - before, 2);
    EXPECT_LE(m_rounds - before, 3);
}

TEST_F(WatchdogTest, NestedOverridesReportOnlyLongerTimes)
{
    Watchdog::overrideTimeout(60);
    Watchdog::overrideTimeout(30);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"override 60"}));
    Watchdog::overrideTimeout(120);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"override 60", "override 120"}));
    Watchdog::clearTimeoutOverride();
    Watchdog::clearTimeoutOverride();
    EXPECT_EQ(m_calls.size(), 2u);
    Watchdog::clearTimeoutOverride();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"override 60", "override 120", "clear"}));

    // The largest time starts again from 0 once every override is cleared.
    Watchdog::overrideTimeout(10);
    EXPECT_EQ(m_calls.back(), "override 10");
    Watchdog::clearTimeoutOverride();
}

TEST_F(WatchdogTest, ClearWithoutOverrideDoesNothing)
{
    Watchdog::clearTimeoutOverride();
    EXPECT_TRUE(m_calls.empty());
    // The first override reports even when it asks for no time at all.
    Watchdog::overrideTimeout(0);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"override 0"}));
    Watchdog::overrideTimeout(0);
    EXPECT_EQ(m_calls.size(), 1u);
}

TEST_F(WatchdogTest, MissingCallbacksAreSkipped)
{
    // Without callbacks the rounds and overrides still run their course:
    // the callbacks set afterwards see the state they left.
    Watchdog::setCallbacks({}, {}, {});
    Watchdog::setGuardEnabled(3, true);
    Watchdog::setGuardEnabled(4, true);
    Watchdog::tickle(3);
    Watchdog::tickle(4); // a round completes, heard by nobody
    Watchdog::tickle(3); // the next round begins
    Watchdog::overrideTimeout(5);
    EXPECT_EQ(m_rounds, 0);

    record();
    Watchdog::tickle(3);
    EXPECT_EQ(m_rounds, 0) << "guard 4 has not tickled in this round";
    Watchdog::tickle(4);
    EXPECT_EQ(m_rounds, 1);

    Watchdog::overrideTimeout(3); // 5 s is in force
    Watchdog::overrideTimeout(7);
    Watchdog::clearTimeoutOverride();
    Watchdog::clearTimeoutOverride();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"override 7"}));
    Watchdog::clearTimeoutOverride(); // the one taken without callbacks
    EXPECT_EQ(m_calls, (std::vector<std::string>{"override 7", "clear"}));
}

} // namespace
