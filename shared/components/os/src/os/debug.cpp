/*
 * Formats printf-style messages and passes them to the debug-output channel or, for traces, to the
 * log. The two error reporters take the same path as plain debug prints, so a replaced channel
 * receives them too.
 */
#include "debug.h"
#include "debug_output.h"
#include "logging.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kBufferSize = 512;
}

void _gInternalError(std::string const& message, unsigned int line, char const* file)
{
    _gDebugPrint("Error %s at line %d in file %s\n", message.c_str(), int(line), file);
}

void _gFatalError(std::string const& message, unsigned int line, char const* file)
{
    _gDebugPrint("Error %s at line %d in file %s\n", message.c_str(), int(line), file);
    std::abort();
}

void _gDebugPrint(char const* format, ...)
{
    va_list args;
    va_start(args, format);
    // A va_list is an exact match for the overload below and so beats the ellipsis; otherwise this
    // call would recurse without end.
    _gDebugPrint(format, args);
    va_end(args);
}

void _gDebugPrint(char const* format, va_list args)
{
    char buffer[kBufferSize];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    Gorvik::writeDebugOutput(buffer);
}

void _gDebugTrace(int trace, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    _gDebugTrace(trace, format, args);
    va_end(args);
}

void _gDebugTrace(int trace, char const* format, va_list args)
{
    Logging::_gLog(Logging::TraceLevelBase + unsigned(trace), format, args);
}
