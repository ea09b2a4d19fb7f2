#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The system calls a reading process may make, as filters the system
// applies to it and to what it forks (libseccomp). A call outside them
// fails with EPERM, which decoders meet as any other refusal; none of them
// can be lifted, only narrowed by a further filter. Functions of the
// process's own, each called once on its one thread before it reads.
class ReadingSyscallFilter
{
public:
    enum class Role {
        // The waiting process: what reading needs, and forking the read's
        // process, waiting for it, ending it and removing what it left.
        Waiting,
        // A read's process, narrowed further: threads but no processes, no
        // signals but to itself, no limits of another process, no shared
        // memory of its own and no memory file (whose pages no limit on its
        // data counts; the one it answers in is made before this filter).
        Reading,
        // A read that creates and writes no file (an image's): files open
        // for reading only; nothing made, removed or renamed, and no memory
        // file made.
        NoFileWrites,
    };

    // Makes the filters of a read's process ahead, once, in the waiting
    // process before it forks any: making one takes far longer than
    // installing it, and an image's is installed once its request came.
    // false with the cause; install() then makes them itself.
    static bool prepare(QString& error);
    // Installs the role's filter on this process (every thread of it), as
    // prepared where it was; false with the cause when the system refused
    // it.
    static bool install(Role role, QString& error);

    // The role's filter as the system takes it (its instructions), for the
    // process self that the process waiting waits for; empty, with the
    // cause, where it could not be made.
    static QByteArray build(Role role, pid_t self, pid_t waiting, QString& error);
    // A filter built for standIn, as it is for the process self; empty
    // where it names no process.
    static QByteArray fillIn(QByteArray const& program, pid_t self);
    // Stands for a read's process in a filter made before it is there:
    // above any process number the system gives, and no other value the
    // filters compare.
    static constexpr pid_t standIn = 0x7ead5e1f;
};
