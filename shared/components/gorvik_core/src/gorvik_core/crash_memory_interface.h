#pragma once

// The process's block of shared memory that describes the running client to a
// crash reporter in another process. The block outlives a crash of the client;
// it is detached when the process exits normally. Used from the main thread.
class CrashMemoryInterface
{
public:
    CrashMemoryInterface() = delete;

    // The block's first byte, or null when there is no block. The first call
    // fixes the key for the life of the process; later calls use it whatever
    // key they pass. A new block of size bytes is zero-filled; a block that
    // exists already under the key (left by another client) is attached with
    // its content kept. A failure is reported through Qt's debug output and
    // the next call tries again.
    static void* get(int size, char const* key);
};
