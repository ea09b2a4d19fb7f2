#pragma once

#include "happens_before.h"

#include <QSemaphore>

// A counting semaphore that hands what its releasing thread wrote to the
// thread that acquires: Qt's semaphore (whose waits are futex calls) with its
// hand-over marked for ThreadSanitizer, which cannot see inside Qt's library.
// Any thread may call it.
class Semaphore
{
public:
    explicit Semaphore(int available = 0)
        : m_semaphore(available)
    {
    }
    Semaphore(Semaphore const&) = delete;
    Semaphore& operator=(Semaphore const&) = delete;

    void acquire(int count = 1)
    {
        m_semaphore.acquire(count);
        HappensBefore::takeOver(this);
    }

    bool tryAcquire(int count = 1)
    {
        if (!m_semaphore.tryAcquire(count))
            return false;
        HappensBefore::takeOver(this);
        return true;
    }

    void release(int count = 1)
    {
        HappensBefore::handOver(this);
        m_semaphore.release(count);
    }

    // False when `count` did not become available within `timeoutMs`.
    bool tryAcquire(int count, int timeoutMs)
    {
        if (!m_semaphore.tryAcquire(count, timeoutMs))
            return false;
        HappensBefore::takeOver(this);
        return true;
    }

    int available() const { return m_semaphore.available(); }

private:
    QSemaphore m_semaphore;
};
