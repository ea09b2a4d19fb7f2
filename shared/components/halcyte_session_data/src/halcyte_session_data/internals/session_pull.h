#pragma once

#include <os/event.h>

#include <QFuture>
#include <QFutureInterface>

#include <chrono>

// One synchronisation of the session database with the processor, run once
// on Qt's global thread pool and reported through a future: 0 in step, any
// other value a failed synchronisation. Made, started, awaited and destroyed
// on its owner's thread (the GUI thread; the session database's internals
// own it); run on a pool thread, or on a thread that waits for its future
// when that takes it from the pool's queue before it started.
//
// The runnable that the pool holds (and deletes) keeps only a pointer to
// this object, which its owner keeps until wait() has returned; the pull
// holds no reference of its own to its future, so that its results are freed
// by a thread that has waited for it, never by the pool's. Qt hands the
// result over inside the future, out of ThreadSanitizer's sight: the pull
// marks its result handed back before it reports it finished, and a reader
// takes it through result().
class SessionPull
{
public:
    SessionPull(unsigned int dbId, std::chrono::milliseconds timeout);
    // Waits for the pull.
    ~SessionPull();
    SessionPull(SessionPull const&) = delete;
    SessionPull& operator=(SessionPull const&) = delete;

    // Queues the pull on the global thread pool, once.
    QFuture<int> start();
    // Returns once the pull has ended and no longer touches this object; a
    // pull still queued runs here.
    void wait();
    bool hasEnded();

    // Waits for a session pull's future and returns its result, taking over
    // what the pull's thread wrote; rethrows what the pull threw.
    static int result(QFuture<int> const& pull);

private:
    class Task;
    void run();

    unsigned int const m_dbId;
    std::chrono::milliseconds const m_timeout;
    QFutureInterface<int> m_future;
    bool m_started = false;
    // Set as run()'s last touch of this object.
    Event m_ended{false, false};
};
