#pragma once

#include <cstdarg>
#include <cstddef>

class QString;

// The process-wide log: each message is formatted once (at most 511
// characters), time-stamped and handed to every installed sink under one lock.
// Any thread may log; sinks run on the logging thread with the lock held and
// must not log, install or remove sinks themselves.
namespace Logging {

// Levels 0..7 are the syslog severities; adding UserLogFlag (128..135) marks a
// message that also belongs in the user-visible log; 104..111 are trace levels.
constexpr unsigned int UserLogFlag = 128;
// The user-facing error and debug levels (131 and 135).
constexpr unsigned int UserError = UserLogFlag | 3;
constexpr unsigned int UserDebug = UserLogFlag | 7;
constexpr unsigned int TraceLevelBase = 104;

constexpr bool isTraceLevel(unsigned int level) { return (level & ~7u) == TraceLevelBase; }

// The syslog name of level AND 7 ("emergency" .. "debug").
char const* levelName(unsigned int level);

using LogCallback = void (*)(unsigned int level, long time, char const* text, void* userData);

void _gLog(unsigned int level, char const* format, ...) __attribute__((format(printf, 2, 3)));
void _gLog(unsigned int level, char const* format, va_list args);
// Logs the text verbatim in Latin-1 (other characters become '?'); '%' is not a conversion.
void _gLog(unsigned int level, QString const& text);

// Whether a sink is installed, so that a message logged now reaches one. A
// cheap read without the lock: a caller may skip formatting a message nobody
// would receive (a sink installed meanwhile misses that one message).
bool hasSinks();

// The largest message, with its terminating null.
constexpr int messageBufferSize = 512;
// Formats a message as _gLog does: at most 511 characters, a newline added
// unless the level is a trace level or the text fills the buffer.
void formatMessage(char (&buffer)[messageBufferSize], unsigned int level, char const* format, va_list args);
// Hands formatted messages to every sink under one lock, one after another
// in order, all with the time of the call.
void dispatchMessages(std::size_t count, unsigned int const* levels, char const* const* texts);

// Adding a (function, user data) pair present already, or removing an absent one, changes nothing.
void installLogCallback(LogCallback fn, void* userData);
void removeLogCallback(LogCallback fn, void* userData);

// A ready-made sink that writes each message to the debug output.
void debugCallbackFunc(unsigned int level, long time, char const* text, void* userData);

} // namespace Logging
