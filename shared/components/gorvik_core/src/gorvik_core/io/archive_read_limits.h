#pragma once

#include <QtGlobal>

// What one read of an archive from outside may write. A field of 0 leaves
// its bound off. The defaults bound any reader that states no bounds of its
// own; readers that know what their archives hold state tighter ones.
//
// The bytes are bounded twice: in total, and relative to the archive's own
// size, so that a small file cannot unpack to a large one. The second bound
// lets every read write expansionAllowance bytes besides, so that a small
// archive of highly regular data still unpacks.
struct ArchiveReadLimits {
    // Entries of every type, folders included.
    quint64 maxEntries = 100000;
    // Bytes of an entry's path, in UTF-8.
    int maxPathBytes = 4096;
    // Names in an entry's path, folders and the file's own name.
    int maxDepth = 64;
    // Data bytes that the whole read writes.
    quint64 maxBytes = quint64(1) << 30;
    // Data bytes written per byte of the archive (beyond the allowance).
    quint64 maxExpansion = 200;

    static constexpr quint64 expansionAllowance = quint64(1) << 20;
};
