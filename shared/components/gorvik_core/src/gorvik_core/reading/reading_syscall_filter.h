#pragma once

#include <QString>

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
        // signals but to itself, no limits of another process.
        Reading,
        // A read that creates and writes no file (an image's): files open
        // for reading only; nothing made, removed or renamed.
        NoFileWrites,
    };

    // Installs the role's filter on this process (every thread of it);
    // false with the cause when the system refused it.
    static bool install(Role role, QString& error);
};
