/*
 * Records debug output and log messages in memory for as long as a capture object lives, so that a
 * test can look at them afterwards. Both classes register a static function on construction,
 * unregister it on destruction, and hand out copies made under a lock. DebugCapture keeps its list
 * in statics shared by its instances, while LogCapture keeps one per object and can also wait for
 * a message.
 */
#pragma once

#include <os/debug_output.h>
#include <os/logging.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Collects the debug-output entries written while it lives.
class DebugCapture
{
public:
    // Clearing drops what an earlier capture left in the shared list.
    DebugCapture() { m_previous = Gorvik::setDebugOutputHook(&DebugCapture::hook); entries().clear(); }
    // Puts back the hook found at construction, so nested captures must end in reverse order.
    ~DebugCapture() { Gorvik::setDebugOutputHook(m_previous); }
    DebugCapture(DebugCapture const&) = delete;
    DebugCapture& operator=(DebugCapture const&) = delete;

    std::vector<std::string> taken() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return entries();
    }

private:
    static void hook(char const* entry)
    {
        std::lock_guard<std::mutex> lock(mutex());
        entries().emplace_back(entry);
    }
    // The hook receives no object pointer, hence a static list, created on first use.
    static std::vector<std::string>& entries() { static std::vector<std::string> e; return e; }
    static std::mutex& mutex() { static std::mutex m; return m; }
    Gorvik::DebugOutputHook m_previous = nullptr;
};

// Collects the log messages (level and text) logged while it lives.
class LogCapture
{
public:
    struct Entry {
        unsigned int level;
        std::string text;
    };

    LogCapture() { Logging::installLogCallback(&LogCapture::sink, this); }
    // Names the same function and object pair as the registration.
    ~LogCapture() { Logging::removeLogCallback(&LogCapture::sink, this); }
    LogCapture(LogCapture const&) = delete;
    LogCapture& operator=(LogCapture const&) = delete;

    std::vector<Entry> taken() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    // Waits until an entry the predicate accepts has come, from any thread.
    bool waitFor(std::function<bool(Entry const&)> const& accepts,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Entries logged before the call count too, as each check scans from the start. The
        // predicate runs with the mutex held, so it must not call this capture's own methods.
        // False means the timeout passed without a match.
        return m_arrived.wait_for(lock, timeout, [&] {
            for (Entry const& e : m_entries) {
                if (accepts(e))
                    return true;
            }
            return false;
        });
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        // taken() locks by itself, so no lock may be held here. The loop walks a copy, and later
        // messages don't disturb it.
        for (Entry const& e : taken())
            out.push_back(e.text);
        return out;
    }
    // Whether a message holding the fragment was logged so far.
    bool contains(std::string const& fragment) const
    {
        for (Entry const& e : taken()) {
            if (e.text.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    static void sink(unsigned int level, long, char const* text, void* self)
    {
        auto* capture = static_cast<LogCapture*>(self);
        std::lock_guard<std::mutex> lock(capture->m_mutex);
        // The text is copied into a string, so the entry does not depend on the caller's buffer.
        capture->m_entries.push_back({level, text});
        capture->m_arrived.notify_all();
    }
    // Mutable so that the const readers can lock.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::vector<Entry> m_entries;
};
