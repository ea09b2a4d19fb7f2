/*
 * Tests that the owner of a CriticalSection may lock it repeatedly and that other threads get it
 * only once each lock has been matched by an unlock. Events tell the main thread how far the
 * second thread has got.
 */
#include <os/critical_section.h>
#include <os/event.h>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// How long a thread that should stay blocked is given to (wrongly) get through.
constexpr int kBlockedMs = 50;
constexpr int kGenerousMs = 5000;

// Locks once per level through nested calls and throws at the deepest one.
void lockNested(CriticalSection& lock, int depth)
{
    std::lock_guard<CriticalSection> guard(lock);
    // depth must start at 1 or more; starting at 4 takes four guards before the throw unwinds them
    // all.
    if (depth == 1)
        throw std::runtime_error("deepest level");
    lockNested(lock, depth - 1);
}

TEST(CriticalSection, OtherThreadsGetItOnlyAfterTheLastUnlock)
{
    CriticalSection lock;
    Event acquired(false, false);
    Event release(false, false);
    lock.lock();
    lock.lock();
    lock.lock();

    std::thread other([&] {
        lock.unlock(); // not the owner: does nothing
        lock.lock();
        acquired.set();
        release.wait(Event::Infinite);
        lock.unlock();
    });

    lock.unlock();
    lock.unlock();
    // One of the three levels is still held here. Had the other thread's unlock counted, the lock
    // would be free by now.
    EXPECT_FALSE(acquired.wait(kBlockedMs));
    lock.unlock();
    EXPECT_TRUE(acquired.wait(kGenerousMs));

    // Must come before join, as the other thread waits for it without a limit.
    release.set();
    other.join();
    lock.lock();
    lock.unlock();
}

TEST(CriticalSection, ScopedGuardsReleaseEveryLevelWhenAnExceptionLeaves)
{
    CriticalSection lock;
    EXPECT_THROW(lockNested(lock, 4), std::runtime_error);

    Event acquired(false, false);
    // A second thread is needed: this one could lock again even if a level had been left held.
    std::thread other([&] {
        std::lock_guard<CriticalSection> guard(lock);
        acquired.set();
    });
    EXPECT_TRUE(acquired.wait(kGenerousMs));
    other.join();
}

TEST(CriticalSection, ContendedNestedLockingLosesNoUpdate)
{
    constexpr int kRounds = 20000;
    CriticalSection lock;
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            std::lock_guard<CriticalSection> outer(lock);
            std::lock_guard<CriticalSection> inner(lock);
            // A plain int, so only the lock keeps the two threads from losing increments; 2 *
            // 20000 = 40000 is expected.
            ++counter;
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(counter, 2 * kRounds);
}

} // namespace

namespace {

TEST(CriticalSection, OwnLockTellsWhetherTheCallerHoldsIt)
{
    CriticalSection lock;
    EXPECT_FALSE(lock.ownLock());
    lock.lock();
    lock.lock();
    EXPECT_TRUE(lock.ownLock());
    bool otherOwns = true;
    std::thread([&] { otherOwns = lock.ownLock(); }).join();
    EXPECT_FALSE(otherOwns);
    lock.unlock();
    EXPECT_TRUE(lock.ownLock());
    lock.unlock();
    EXPECT_FALSE(lock.ownLock());
}

} // namespace
