#pragma once

#include <QtGlobal>

// What one read of an archive from outside may unpack. A field of 0 leaves
// its bound off. The defaults bound any reader that states no bounds of its
// own; readers that know what their archives hold state tighter ones.
//
// The bytes count everything the read unpacks, as it unpacks it: the data of
// the entries it writes, and the data it only reads past (a body that a
// link or a folder declares, entries that are not extracted, what follows
// the last entry in a compressed stream), which costs the same time to
// unpack. In a tar, the headers that its reader takes whole, as many as it
// meets, before an entry comes out (pax extended and global headers, GNU
// long names and link targets) count too, beyond what the headers of the
// entries accepted may hold with names of maxPathBytes. They are bounded in total and, for a reader that asks, relative to
// the archive's own size, so that a small file cannot unpack to a large one.
// That second bound lets every read unpack expansionAllowance bytes besides,
// so that a small archive of highly regular data still unpacks. It is off
// unless a reader sets it: a ratio refuses the archives that a program's own
// writer makes of regular data (deflate reaches about 1,000 times, LZMA2 far
// more), so only a reader whose writer never compresses, and whose total is
// large, keeps one.
struct ArchiveReadLimits {
    // Entries of every type, folders included.
    quint64 maxEntries = 100000;
    // Bytes of an entry's path, in UTF-8; also what a tar's headers may
    // hold of an entry's name and link target without counting as data
    // (4096 bytes each when 0).
    int maxPathBytes = 4096;
    // Names in an entry's path, folders and the file's own name.
    int maxDepth = 64;
    // Data bytes that the whole read unpacks.
    quint64 maxBytes = quint64(1) << 30;
    // Data bytes unpacked per byte of the archive (beyond the allowance).
    quint64 maxExpansion = 0;
    // Memory the read may take while it unpacks, beyond what its reading
    // process holds idle (the process's limit, archiveReadingLimits()).
    // Archives stream, so this is the library's own: the header it holds
    // and the decoders' state, which a 7-Zip archive's coders declare (a
    // dictionary, a model). The default holds the dictionaries real files
    // of tar and zip use; a reader whose archives use larger ones states
    // its own.
    quint64 maxMemory = quint64(200) * 1024 * 1024;

    static constexpr quint64 expansionAllowance = quint64(1) << 20;
};
