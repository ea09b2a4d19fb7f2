#pragma once

#include <pthread.h>
#include <sys/time.h>
#include <time.h>

// A flag that threads wait on. set() raises it and wakes waiters, reset()
// lowers it; waiting never lowers it. Used across threads; the flag is read
// and written only under the event's own mutex.
class Event
{
public:
    // The largest time-out: wait() waits without limit.
    static constexpr int Infinite = 2147483647;

    // wakeOne: set() wakes a single waiter rather than all of them.
    Event(bool initiallySet, bool wakeOne);
    ~Event();
    Event(Event const&) = delete;
    Event& operator=(Event const&) = delete;

    void set();
    void reset();
    // Waits up to the given milliseconds (Infinite: without limit; a negative
    // time counts as 0). True when the event is set, false when the time ran out.
    bool wait(int milliseconds);

    // The time of day `milliseconds` (at least 0) after `now`, as the
    // absolute deadline that pthread_cond_timedwait takes on its default
    // (wall) clock.
    static timespec deadlineAfter(timeval const& now, int milliseconds);

private:
    pthread_mutex_t m_mutex;
    pthread_cond_t m_condition;
    bool m_set;
    bool m_wakeOne;
};
