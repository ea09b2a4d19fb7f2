#pragma once

namespace Gorvik {

// The debug-output channel: one entry per call. By default each entry goes to
// standard error; a test (or an embedding program) may redirect it.
using DebugOutputHook = void (*)(char const* entry);

void writeDebugOutput(char const* entry);

// Replaces the channel; nullptr restores standard error. Returns the previous hook.
DebugOutputHook setDebugOutputHook(DebugOutputHook hook);

} // namespace Gorvik
