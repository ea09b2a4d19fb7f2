#pragma once

#include "reading_end.h"
#include "reading_limits.h"

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include <sys/types.h>

// How long one read may keep the program waiting on its reading process,
// decided in one place for every wait of the read: for a process to run
// it in, its hand-over, each receive and send, and what is drained once the
// process was killed. A read ends at whichever comes first:
// - silence: for the silence bound, no message and less than a twentieth
//   of that bound of processor time (a decoder at work spends nearly all
//   of it; a stopped process, one stuck on a file system that does not
//   answer, or one not doing what it was asked, does not);
// - processor time: the process and the read processes it forked (those
//   alive and those it reaped) spent more, since the read began, than the
//   read's limit allows its own process, with room for the waiting
//   process's own work beside it;
// - wall clock: twice that, from the read's start, so that a read that
//   has half a core of a loaded machine still finishes, while one that
//   spends a little and sends steps of progress, or nothing, does not wait
//   for ever.
// Once the process was killed, what it sent before is taken for half a
// second at most, whatever the caller's cancel says.
//
// A value of the read that owns it, on that read's thread; the tests'
// silence bound is shared.
class ReadingWaitBound
{
public:
    using Clock = std::chrono::steady_clock;

    // The bound of a read of these limits, counted from now.
    explicit ReadingWaitBound(ReadingLimits const& limits);
    // The bound of the read that request asks for, by the limits that begin
    // its payload (as ReadingService::writeRequest writes them).
    static ReadingWaitBound forRequest(QByteArray const& payload);

    // The bound on silence, for tests only: every read's bound is then also
    // at most ten times it in processor time and twenty times it in wall
    // clock. 0 restores the product's.
    static void setSilenceForTests(int milliseconds);
    static constexpr int silenceMs = 10000;

    // The process whose time the waits watch (none before it is taken).
    void watch(pid_t pid);
    // The test for one wait, asked every ReadingChannel::cancelCheckMs: true
    // once the caller's cancel says so or the read is past its bound
    // (then passed() tells which). Each wait counts its silence afresh, a
    // message being an answer. It touches this object, which the caller
    // keeps for the wait.
    std::function<bool()> test(std::function<bool()> const& cancelled);
    // The process was killed: from now, a wait ends half a second on.
    void killed();
    // The test for a wait on what a killed process sent before.
    std::function<bool()> drainTest() const;
    // How long, at most, a wait for the process's end may still take.
    int leftMs(int most) const;

    // Why the read is past its bound: NotAnswering, CpuTime or TookTooLong;
    // NotStarted while it is not.
    ReadingEnd::Cause passed() const { return m_passed; }
    // The wall clock's bound in seconds, for the words of TookTooLong.
    int wallSeconds() const;

private:
    struct Sample
    {
        Clock::time_point at;
        qint64 spent;
    };
    // The processor time, in nanoseconds, the process and its read
    // processes spent; never less than the last sample's (a read process
    // reaped between two looks is counted in neither once).
    qint64 spent();
    bool pastWholeBound(Clock::time_point now);

    Clock::time_point m_began;
    Clock::duration m_wall;
    qint64 m_cpuNs;
    pid_t m_pid = 0;
    qint64 m_firstSpent = -1;
    qint64 m_lastSpent = 0;
    std::vector<pid_t> m_children;
    Clock::time_point m_childrenListed;
    Clock::time_point m_drainUntil = Clock::time_point::max();
    ReadingEnd::Cause m_passed = ReadingEnd::NotStarted;
};
