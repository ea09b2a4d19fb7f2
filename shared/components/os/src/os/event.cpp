/*
 * Builds a waitable flag from a pthread mutex and condition variable. A waiter tests the flag and
 * goes to sleep under the same mutex that set() takes, so a set() in between cannot be missed.
 */
#include "event.h"

#include <ctime>

#include <sys/time.h>

namespace {

constexpr long long kWaitNanosecondsPerSecond = 1000000000LL;

} // namespace

timespec Event::deadlineAfter(timeval const& now, int milliseconds)
{
    // Whole seconds are split off so that tv_nsec stays below one second, as timedwait requires.
    // Example: 10 s 900000 us plus 1250 ms gives 1150000000 ns, so the deadline is 10 + 1 + 1 = 12
    // s and 150000000 ns.
    long long const nanoseconds = (long long)now.tv_usec * 1000 + (long long)(milliseconds % 1000) * 1000000;
    timespec deadline{};
    deadline.tv_sec = now.tv_sec + milliseconds / 1000 + time_t(nanoseconds / kWaitNanosecondsPerSecond);
    deadline.tv_nsec = long(nanoseconds % kWaitNanosecondsPerSecond);
    return deadline;
}

Event::Event(bool initiallySet, bool wakeOne)
    : m_set(initiallySet)
    , m_wakeOne(wakeOne)
{
    pthread_mutex_init(&m_mutex, nullptr);
    pthread_cond_init(&m_condition, nullptr);
}

Event::~Event()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

void Event::set()
{
    pthread_mutex_lock(&m_mutex);
    m_set = true;
    if (m_wakeOne)
        pthread_cond_signal(&m_condition);
    else
        pthread_cond_broadcast(&m_condition);
    pthread_mutex_unlock(&m_mutex);
}

void Event::reset()
{
    pthread_mutex_lock(&m_mutex);
    m_set = false;
    pthread_mutex_unlock(&m_mutex);
}

bool Event::wait(int milliseconds)
{
    pthread_mutex_lock(&m_mutex);
    if (!m_set) {
        if (milliseconds == Infinite) {
            while (!m_set)
                pthread_cond_wait(&m_condition, &m_mutex);
        } else {
            timeval now{};
            gettimeofday(&now, nullptr);
            timespec const deadline = deadlineAfter(now, milliseconds < 0 ? 0 : milliseconds);
            // Spurious wake-ups go round again; a time-out (or any failure) ends the wait.
            while (!m_set && pthread_cond_timedwait(&m_condition, &m_mutex, &deadline) == 0) {
            }
        }
    }
    // Taken from the flag, not from the wait's result: a set() that lands just as the time runs
    // out still counts.
    bool const result = m_set;
    pthread_mutex_unlock(&m_mutex);
    return result;
}
