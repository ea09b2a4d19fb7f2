#pragma once

// Happens-before marks for ThreadSanitizer at our hand-over points whose
// synchronisation it cannot see: Qt's semaphores, mutexes and event queues
// synchronise inside Qt's library, whose atomics and futex waits are not
// instrumented, so what one thread wrote before such a hand-over and the
// other reads after it would be reported as a race. The thread that hands
// over calls handOver(key) before it lets the other one go (releasing the
// semaphore, posting the call); the one that takes over calls takeOver(key)
// once it was let go, with the same key (the semaphore's address, the
// object the call runs on). Both compile to nothing in any other build.

#if defined(__SANITIZE_THREAD__)
#define QV_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QV_THREAD_SANITIZER 1
#endif
#endif

#ifdef QV_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

#include <type_traits>
#include <utility>

namespace HappensBefore {

inline void handOver([[maybe_unused]] void const* key)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(key));
#endif
}

inline void takeOver([[maybe_unused]] void const* key)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(key));
#endif
}

// A function posted to another thread's event loop (a queued or blocking
// queued call to an object there). Qt copies the function into the call it
// posts in our code, after anything the posting thread could mark, and hands
// the call over inside its library: so each copy marks itself handed over
// once it is made, and the call takes its copy over before it reads it. The
// call hands it back when it returns, and whichever thread destroys the copy
// (a blocking call's caller, once woken) takes it over first.
template <typename F>
class HandedOver
{
public:
    explicit HandedOver(F function)
        : m_function(std::move(function))
    {
        handOver(this);
    }
    HandedOver(HandedOver const& other)
        : m_function(other.m_function)
    {
        handOver(this);
    }
    HandedOver(HandedOver&& other) noexcept(std::is_nothrow_move_constructible<F>::value)
        : m_function(std::move(other.m_function))
    {
        handOver(this);
    }
    ~HandedOver() { takeOver(this); }
    HandedOver& operator=(HandedOver const&) = delete;
    HandedOver& operator=(HandedOver&&) = delete;

    void operator()()
    {
        takeOver(this);
        m_function();
        handOver(this);
    }

private:
    F m_function;
};

template <typename F>
HandedOver<std::decay_t<F>> handedOver(F&& function)
{
    return HandedOver<std::decay_t<F>>(std::forward<F>(function));
}

} // namespace HappensBefore
