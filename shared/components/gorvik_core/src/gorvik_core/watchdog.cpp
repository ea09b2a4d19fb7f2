/*
 * Keeps two bit masks, one of enabled guards and one of guards that have tickled in this round,
 * and runs the tickle callback when they match. Timeout overrides are counted apart from the masks
 * and reach the owner through the other two callbacks. A callback that is not set is skipped.
 */
#include "watchdog.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace {

std::atomic<std::uint32_t> guardedMask{0};
std::atomic<std::uint32_t> tickledMask{0};

struct Callbacks {
    std::function<void()> tickle;
    std::function<void(unsigned int)> overrideTimeout;
    std::function<void()> clearOverride;
};

// Built on first use, so it is ready even for a static initialiser in another file.
Callbacks& callbacks()
{
    static Callbacks instance;
    return instance;
}

// Touched only by the thread that takes and clears the overrides.
unsigned int overrideCount = 0;
unsigned int largestOverride = 0;

std::uint32_t bitOf(unsigned int guard)
{
    return std::uint32_t(1) << (guard % 32);
}

} // namespace

void Watchdog::setGuardEnabled(unsigned int guard, bool enabled)
{
    std::uint32_t const bit = bitOf(guard);
    if (enabled) {
        if (!(guardedMask.load() & bit))
            guardedMask.fetch_or(bit);
    } else {
        // A tickled bit left behind by a disabled guard would keep the masks unequal and hold up
        // every later round.
        tickledMask.fetch_and(~bit);
        guardedMask.fetch_and(~bit);
    }
}

void Watchdog::tickle(unsigned int guard)
{
    std::uint32_t const bit = bitOf(guard);
    if (!(guardedMask.load() & bit))
        return;
    // With guards 0 and 2 enabled the guarded mask is 5: a tickle of 0 gives 1, a tickle of 2
    // gives 5 and completes the round.
    std::uint32_t tickled = tickledMask.fetch_or(bit) | bit;
    // Only the compare-and-swap that clears a complete round calls back, so
    // exactly one tickle per round does.
    while (tickled == guardedMask.load()) {
        // A failed swap reloads tickled, so the loop compares again with what other threads have
        // set.
        if (tickledMask.compare_exchange_weak(tickled, 0)) {
            if (callbacks().tickle)
                callbacks().tickle();
            return;
        }
    }
}

void Watchdog::setCallbacks(std::function<void()> tickle, std::function<void(unsigned int)> overrideTimeout,
                            std::function<void()> clearOverride)
{
    Callbacks& current = callbacks();
    current.tickle = std::move(tickle);
    current.overrideTimeout = std::move(overrideTimeout);
    current.clearOverride = std::move(clearOverride);
}

void Watchdog::overrideTimeout(unsigned int seconds)
{
    bool const first = overrideCount == 0;
    ++overrideCount;
    // Overrides of 30, 60 and 10 seconds report 30, then 60, then nothing.
    if (seconds > largestOverride) {
        largestOverride = seconds;
    } else if (!first) {
        return;
    }
    if (callbacks().overrideTimeout)
        callbacks().overrideTimeout(largestOverride);
}

void Watchdog::clearTimeoutOverride()
{
    if (overrideCount == 0)
        return;
    if (--overrideCount == 0) {
        if (callbacks().clearOverride)
            callbacks().clearOverride();
        // Clearing does not say which override ended, so the largest time stays until the last one
        // goes.
        largestOverride = 0;
    }
}
