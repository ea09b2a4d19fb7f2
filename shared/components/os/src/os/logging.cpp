#include "logging.h"
#include "debug.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>

namespace Logging {

namespace {

constexpr int kBufferSize = 512;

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
// other static objects are torn down at exit.
struct SinkSet {
    QMutex mutex;
    std::set<Sink, SinkOrder> sinks;
};

SinkSet& sinkSet()
{
    static SinkSet* set = new SinkSet;
    return *set;
}

void dispatch(unsigned int level, char const* text)
{
    long const now = long(std::time(nullptr));
    SinkSet& set = sinkSet();
    QMutexLocker lock(&set.mutex);
    for (Sink const& sink : set.sinks)
        sink.first(level, now, text, sink.second);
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
    char buffer[kBufferSize];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (!isTraceLevel(level)) {
        std::size_t const length = std::strlen(buffer);
        // A text cut at 511 characters gets no newline: there is no room left.
        if (length >= 1 && length <= kBufferSize - 2 && buffer[length - 1] != '\n') {
            buffer[length] = '\n';
            buffer[length + 1] = '\0';
        }
    }
    dispatch(level, buffer);
}

void _gLog(unsigned int level, QString const& text)
{
    QByteArray const latin1 = text.toLatin1();
    _gLog(level, "%s", latin1.constData());
}

void installLogCallback(LogCallback fn, void* userData)
{
    SinkSet& set = sinkSet();
    QMutexLocker lock(&set.mutex);
    set.sinks.insert({fn, userData});
}

void removeLogCallback(LogCallback fn, void* userData)
{
    SinkSet& set = sinkSet();
    QMutexLocker lock(&set.mutex);
    set.sinks.erase({fn, userData});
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
