#pragma once

#include <cstdarg>
#include <string>

// Assertion reporting and debug output, shared by every part of the program.

// Prints "Error <message> at line <line> in file <file>" and returns.
void _gInternalError(std::string const& message, unsigned int line, char const* file);
// Prints the same line, then aborts the process without unwinding.
[[noreturn]] void _gFatalError(std::string const& message, unsigned int line, char const* file);

// printf-style text to the debug-output channel, cut to 511 characters; no newline is added.
void _gDebugPrint(char const* format, ...) __attribute__((format(printf, 1, 2)));
void _gDebugPrint(char const* format, va_list args);

// printf-style text to the log at trace level 104 + trace.
void _gDebugTrace(int trace, char const* format, ...) __attribute__((format(printf, 2, 3)));
void _gDebugTrace(int trace, char const* format, va_list args);

// The condition must hold, else the process aborts.
#define G_ASSERT(expr) \
    do { if (!(expr)) _gFatalError("Assert: '" #expr "' is FALSE", __LINE__, __FILE__); } while (0)
// The condition must not hold, else the process aborts.
#define G_TRAP(expr) \
    do { if (expr) _gFatalError("Trap: '" #expr "' is TRUE", __LINE__, __FILE__); } while (0)
// Non-fatal: reports when the condition fails and yields whether it held, so
// that the caller can take its recovery path: if (!G_LOGIC_ASSERT(p)) return;
#define G_LOGIC_ASSERT(expr) \
    ((expr) ? true : (_gInternalError("Logic error: '" #expr "' is FALSE", __LINE__, __FILE__), false))
// Non-fatal: reports when the condition holds and yields the condition: if (G_LOGIC_TRAP(x)) return;
#define G_LOGIC_TRAP(expr) \
    ((expr) ? (_gInternalError("Logic error: '" #expr "' is TRUE", __LINE__, __FILE__), true) : false)
// A plain message in place of a tested expression.
#define G_LOGIC_ERROR(message) _gInternalError((message), __LINE__, __FILE__)
#define G_FATAL_ERROR(message) _gFatalError((message), __LINE__, __FILE__)
