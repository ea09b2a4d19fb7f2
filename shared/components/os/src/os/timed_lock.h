#pragma once

#include "happens_before.h"

#include <chrono>

namespace TimedLock {

// Takes the timed mutex as mutex.try_lock_for(wait) does: true once taken,
// false when the wait ran out. Under ThreadSanitizer the wait is measured on
// the wall clock instead: the standard library waits on the monotonic clock
// through pthread_mutex_clocklock, which the sanitizer's runtime of the
// compilers we build with does not intercept, so that it would see neither
// the lock nor the hand-overs that the lock orders (and would report its
// unlock as one of a mutex never locked). Any thread may call it.
template <typename Mutex, typename Rep, typename Period>
bool tryLockFor(Mutex& mutex, std::chrono::duration<Rep, Period> const& wait)
{
#ifdef QV_THREAD_SANITIZER
    return mutex.try_lock_until(std::chrono::system_clock::now() + wait);
#else
    return mutex.try_lock_for(wait);
#endif
}

} // namespace TimedLock
