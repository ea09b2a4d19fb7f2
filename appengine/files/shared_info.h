#pragma once

// The record of crash information that the application keeps in a block of
// shared memory for a crash reporter in another process (its fields are
// written through CrashInfoBlock). Only the accessor lives here.
struct SharedInfo
{
    static constexpr int Size = 1920;

    // The process-wide block of Size bytes: created and zero-filled on the
    // first call, attached when another process holds it already, the same
    // block on later calls; null when it can be neither created nor attached
    // (callers must check). Main thread.
    static SharedInfo* get();

    unsigned char bytes[Size];
};
