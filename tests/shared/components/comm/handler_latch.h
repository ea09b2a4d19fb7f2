#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// Holds one thread inside a handler (a callback, a task) while the test makes
// another thread act, and records the order of what happened. The thread
// that acts while one is held either returns at once or waits for the held
// thread; a step that should wait is given a grace period in which only a
// step that does not wait records its return, then the held thread is let
// go.
class HandlerLatch
{
public:
    // In the handler: records that a thread is held, then waits until let go
    // (10 s at most, so that a failing test ends).
    void hold()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }

    // False after 10 s without a thread held.
    bool waitHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_held; });
    }

    void record(std::string const& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        m_changed.notify_all();
    }

    // Records "released" and lets the held thread go once an event has been
    // recorded, or after the grace period.
    void release(std::chrono::milliseconds grace = std::chrono::milliseconds(200))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, grace, [this] { return !m_events.empty(); });
        m_events.push_back("released");
        m_released = true;
        m_changed.notify_all();
    }

    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
    std::vector<std::string> m_events;
};
