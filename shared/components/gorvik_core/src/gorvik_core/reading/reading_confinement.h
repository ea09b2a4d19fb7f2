#pragma once

#include <QString>

#include <sys/types.h>

// What confines a reading process, so that a decoder taken over by a
// crafted file can only finish or fail its read: no new privileges, hard
// limits, a system call filter (ReadingSyscallFilter) and file rules
// (ReadingFileRules). The waiting process is confined once its decoders
// are loaded, each read's process further before it reads its input;
// nothing of it can be lifted. Where the kernel lacks a part, the read runs
// and the process's log says the confinement is partial. Functions of the
// process's own, each on its main thread.
class ReadingConfinement
{
public:
    // On by default; only the test reading program turns it off, so that
    // its tests can tell what the confinement refuses.
    static void setEnabled(bool enabled);
    static bool enabled();

    // At the start: the process is woken (SIGCONT) when the thread of the
    // program that started it goes, so that a stopped process sees the
    // program's end of the connection close; false when its parent is
    // already not the process at the connection's other end (the program
    // went before it could be told).
    static bool holdToProgram(int socket);
    // The waiting process, its decoders loaded: no new privileges, each
    // limit hard (at most the ceiling), and the waiting filter.
    static bool confineWaiting(QString& error);
    // A read's process, forked by the waiting one: ends with it (SIGKILL),
    // and the reading filter (no memory file from here on: the one it may
    // answer in is made before, ReadingService::takeAnswerFile); its file rules for what decoders load are
    // made, not applied (confineFiles applies them). Its limits are set
    // apart (applyLimits).
    static bool confineRead(pid_t waiting, QString& error);
    // What a read's process maps and holds as data (processStatusBytes:
    // "VmSize", "VmData") once ready for its turn, from which its data
    // limit (ReadingService::applyLimits) and its address space's bound
    // count: taking the request changes neither (its heap has room for
    // it), and the system's account takes longer to read than anything
    // between the request and the read.
    static void noteHeld(qint64 mappedBytes, qint64 dataBytes);
    // A read's files and memory: read only what decoders load, write only
    // beneath writable (nothing when it is empty), and (where no sanitizer runs)
    // map no more than its data limit still allows beyond what it mapped
    // as noted (noteHeld) and what it mapped of its input since
    // (mappedInputBytes). The read's server calls it once it knows its
    // destination and has its input at hand, before it reads the input;
    // false when the rules could not be set (partial confinement is not a
    // failure).
    static bool confineFiles(QString const& writable, QString& error, qint64 mappedInputBytes = 0);
};
