#pragma once

// A small read of each kind of archive the program reads most (a 7-Zip
// archive, as fixture packs are, and a gzip-compressed tar, as projects
// are), made by a read's process before it says it is ready: the process
// is forked for one read, so the first time it runs the archive library's
// code and takes memory, each page costs it a fault; rehearsed, those are
// paid before the request comes, not in the read's time. The archives are
// written by this program's own writer once, in the waiting process, and
// read through without a file made. Static; the reading process's one
// thread.
class ArchiveReadRehearsal
{
public:
    // Writes the archives; before the waiting process forks the read's.
    static void prepare();
    // Reads each archive through to its end, writing nothing; true when
    // each was read whole (false too before prepare()).
    static bool run();
};
