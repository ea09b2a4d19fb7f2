#pragma once

#include <QtGlobal>

// What a reading process may spend on one read, enforced by the system on
// the process itself (resource limits it sets before it reads): memory,
// processor time and the largest file it may write. A field of 0 leaves its
// limit at the ceiling. The memory counts what the process takes beyond
// what it held once started, so that the limit means the same in every
// build.
struct ReadingLimits
{
    quint64 memoryBytes = 0;
    quint32 cpuSeconds = 0;
    quint64 fileBytes = 0;

    // The most any read may ask: the waiting reading process makes these
    // its hard limits before its first read, so that no read's process,
    // nor anything that takes one over, can go past them. Far above what
    // the program's reads ask (at most 704 MB, 10 minutes or 16 MiB a
    // second of its largest total, and that total plus 1 MiB).
    static constexpr quint64 ceilingMemoryBytes = quint64(2) * 1024 * 1024 * 1024;
    static constexpr quint32 ceilingCpuSeconds = 4 * 3600;
    static constexpr quint64 ceilingFileBytes = quint64(64) * 1024 * 1024 * 1024;

    // The threads a read may start beyond those the system runs as it
    // begins (the system holds every thread of the user's to one limit):
    // above what the decoders start (Qt's pool, a thread for each processor
    // at most, and one making an image's pages), however many processors
    // there are, and far below what would cost the system its memory.
    static constexpr quint32 threads = 512;
};
