#pragma once

#include <QString>

// The files a read's process may open, as rules the kernel holds it to
// (Landlock): reading beneath what its decoders load (the system's
// libraries and shared data, Qt's plugins, the fonts and their caches, its
// own /proc status), and making and writing files only beneath the read's
// destination, when it has one. Rules name the paths, so each read's
// process sets its own, once, before it reads its input; they cannot be
// lifted. The rules for what decoders load are the same for every read:
// prepare() makes them ahead, in the read's process before its request
// comes, so that restrict() only adds the destination's and applies them.
// Functions of the process's own, on its main thread.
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
    // Works out, once, where what decoders load lies, which is the same for
    // every read: in the waiting process, before it forks the reads'
    // processes, each of which only opens those paths for its rules (each
    // as the system resolves it; none that is not there or lies beneath
    // another).
    static void locate();
    // Makes the ruleset with the rules for what decoders load, for this
    // process's restrict() to take; nothing is applied yet. Where it fails,
    // restrict() makes the rules itself and says why.
    static void prepare();
};
