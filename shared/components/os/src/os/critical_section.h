#pragma once

#include "thread.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <type_traits>

// A re-entrant lock owned by one thread at a time: the owner may lock it
// again and releases it to other threads when it has unlocked it as often as
// it locked it. lock() and unlock() meet the standard lockable requirements,
// so std::lock_guard releases it also when an exception leaves the scope.
class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(CriticalSection const&) = delete;
    CriticalSection& operator=(CriticalSection const&) = delete;

    void lock()
    {
        Owner const me = ownerId(Thread::_idMe());
        if (m_owner.load(std::memory_order_relaxed) == me) {
            ++m_count;
            return;
        }
        platformLock();
        m_owner.store(me, std::memory_order_relaxed);
        m_count = 1;
    }

    // Does nothing when the calling thread is not the owner.
    void unlock()
    {
        if (m_owner.load(std::memory_order_relaxed) != ownerId(Thread::_idMe()))
            return;
        if (--m_count == 0) {
            m_owner.store(NoOwner, std::memory_order_relaxed);
            platformUnlock();
        }
    }

    // Whether the calling thread holds the lock.
    bool ownLock() const { return m_owner.load(std::memory_order_relaxed) == ownerId(Thread::_idMe()); }

    // The plain, non-re-entrant mutex underneath.
    void platformLock() const;
    void platformUnlock() const;

private:
    using Owner = std::uint64_t;
    static_assert(std::is_integral<pthread_t>::value && sizeof(pthread_t) <= sizeof(Owner),
                  "thread ids are stored as 64-bit owners");
    // Equals no thread id.
    static constexpr Owner NoOwner = ~Owner(0);
    static Owner ownerId(pthread_t id) { return Owner(id); }

    // Only the owning thread stores its own id here, so comparing it with the
    // caller's id without the mutex is sound; the atomic only keeps the
    // unlocked read well defined.
    std::atomic<Owner> m_owner{NoOwner};
    std::uint32_t m_count = 0;
    mutable pthread_mutex_t m_mutex;
};
