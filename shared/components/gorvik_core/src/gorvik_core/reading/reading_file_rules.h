#pragma once

#include <QString>

// The files a read's process may open, as rules the kernel holds it to
// (Landlock): reading beneath what its decoders load (the system's
// libraries and shared data, Qt's plugins, the fonts and their caches, its
// own /proc folder), and making and writing files only beneath the read's
// destination, when it has one. Rules name the paths, so each read's
// process sets its own, once, before it reads its input; they cannot be
// lifted. One function of the process's own, on its one thread.
class ReadingFileRules
{
public:
    enum class Outcome {
        Confined,
        // The kernel lacks Landlock, or some of its rights: the read runs,
        // held only by the system call filter; error says what is missing.
        Partial,
        Failed,
    };

    // writable: the read's destination, which exists; empty for a read
    // that writes no file.
    static Outcome restrict(QString const& writable, QString& error);
};
