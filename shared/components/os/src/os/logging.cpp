#include "logging.h"
#include "debug.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <utility>

namespace Logging {

namespace {

using Sink = std::pair<LogCallback, void*>;

struct SinkOrder {
    bool operator()(Sink const& a, Sink const& b) const
    {
        auto fa = reinterpret_cast<std::uintptr_t>(a.first);
        auto fb = reinterpret_cast<std::uintptr_t>(b.first);
        if (fa != fb)
            return fa < fb;
        return reinterpret_cast<std::uintptr_t>(a.second) < reinterpret_cast<std::uintptr_t>(b.second);
    }
};

// Created on first use and never destroyed, so that logging still works while
// other static objects are torn down at exit. A standard mutex, which
// ThreadSanitizer sees: a sink's owner removes it under the lock and then
// frees what the sink wrote on other threads under the same lock.
struct SinkSet {
    std::mutex mutex;
    std::set<Sink, SinkOrder> sinks;
    // Whether `sinks` has a member; written under the mutex.
    std::atomic<bool> any{false};
};

SinkSet& sinkSet()
{
    static SinkSet* set = new SinkSet;
    return *set;
}

char const* const kLevelNames[8] = {"emergency", "alert", "critical", "error",
                                    "warning",   "notice", "info",    "debug"};

} // namespace

char const* levelName(unsigned int level)
{
    return kLevelNames[level & 7];
}

void _gLog(unsigned int level, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    _gLog(level, format, args);
    va_end(args);
}

void _gLog(unsigned int level, char const* format, va_list args)
{
    char buffer[messageBufferSize];
    formatMessage(buffer, level, format, args);
    char const* const text = buffer;
    dispatchMessages(1, &level, &text);
}

bool hasSinks()
{
    return sinkSet().any.load(std::memory_order_acquire);
}

void formatMessage(char (&buffer)[messageBufferSize], unsigned int level, char const* format, va_list args)
{
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (!isTraceLevel(level)) {
        std::size_t const length = std::strlen(buffer);
        // A text cut at 511 characters gets no newline: there is no room left.
        if (length >= 1 && length <= messageBufferSize - 2 && buffer[length - 1] != '\n') {
            buffer[length] = '\n';
            buffer[length + 1] = '\0';
        }
    }
}

void dispatchMessages(std::size_t count, unsigned int const* levels, char const* const* texts)
{
    long const now = long(std::time(nullptr));
    SinkSet& set = sinkSet();
    std::lock_guard<std::mutex> const lock(set.mutex);
    for (std::size_t message = 0; message < count; ++message) {
        for (Sink const& sink : set.sinks)
            sink.first(levels[message], now, texts[message], sink.second);
    }
}

void _gLog(unsigned int level, QString const& text)
{
    QByteArray const latin1 = text.toLatin1();
    _gLog(level, "%s", latin1.constData());
}

void installLogCallback(LogCallback fn, void* userData)
{
    SinkSet& set = sinkSet();
    std::lock_guard<std::mutex> const lock(set.mutex);
    set.sinks.insert({fn, userData});
    set.any.store(true, std::memory_order_release);
}

void removeLogCallback(LogCallback fn, void* userData)
{
    SinkSet& set = sinkSet();
    std::lock_guard<std::mutex> const lock(set.mutex);
    set.sinks.erase({fn, userData});
    set.any.store(!set.sinks.empty(), std::memory_order_release);
}

void debugCallbackFunc(unsigned int level, long, char const* text, void*)
{
    if (!isTraceLevel(level))
        _gDebugPrint("Log[%s] %s", levelName(level), text);
    else if (level == TraceLevelBase)
        _gDebugPrint("TRACE %s", text);
    else
        _gDebugPrint("%s", text);
}

} // namespace Logging
