/*
 * Passes each debug entry to one replaceable function, held in an atomic pointer that is never
 * null, so writers need neither lock nor check.
 */
#include "debug_output.h"

#include <atomic>
#include <cstdio>

namespace Gorvik {

static void writeToStandardError(char const* entry)
{
    std::fputs(entry, stderr);
    std::fflush(stderr);
}

static std::atomic<DebugOutputHook> s_hook{&writeToStandardError};

void writeDebugOutput(char const* entry)
{
    s_hook.load()(entry);
}

DebugOutputHook setDebugOutputHook(DebugOutputHook hook)
{
    return s_hook.exchange(hook ? hook : &writeToStandardError);
}

} // namespace Gorvik
