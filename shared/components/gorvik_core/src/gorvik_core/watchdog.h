#pragma once

#include <functional>

// A process-wide liveness monitor. Up to 32 guards (0 to 31, one per thread or
// task that must show signs of life) are enabled; each tickles regularly, and
// when every enabled guard has tickled since the last complete round the
// tickle callback runs, on the thread whose tickle completed the round. The
// watchdog measures no time itself: the owner of the callbacks enforces the
// timeouts. Guards are enabled, disabled and tickled from any thread; the
// timeout overrides are taken and cleared, in matched pairs, on one thread;
// the callbacks are set before any guard is enabled.
class Watchdog
{
public:
    Watchdog() = delete;

    // The guard number is taken modulo 32.
    static void setGuardEnabled(unsigned int guard, bool enabled);
    // Ignored for a guard that is not enabled.
    static void tickle(unsigned int guard);

    static void setCallbacks(std::function<void()> tickle, std::function<void(unsigned int seconds)> overrideTimeout,
                             std::function<void()> clearOverride);

    // Asks for a longer timeout while a long operation runs. The override
    // callback hears of the largest time in force whenever it grows, and when
    // the first override begins.
    static void overrideTimeout(unsigned int seconds);
    // Ends one override; the clear callback runs when the last one ends.
    // Does nothing when no override is in force.
    static void clearTimeoutOverride();
};
