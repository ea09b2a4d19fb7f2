#pragma once

#include "reading_channel.h"
#include "reading_limits.h"

#include <QDataStream>

#include <functional>
#include <map>

// The reading process's side: forks the process of the next read while the
// read before it runs, which confines itself (ReadingConfinement) and
// waits for its turn; so neither the fork nor the confinement waits for a
// request, nor for the read before. This process tells the program it is
// ready and takes from it the read's connection, made for that read alone,
// which it passes to the read's process as its turn; that process holds it
// in place of its connection to this one (never this process's connection
// to the program), takes the request there, sets the request's limits on
// itself (hard: it serves that read only) and hands the request to the
// server of its kind. This process only watches: once the read's process
// says it served its read whole, or the program closes the read's
// connection, it is ended (by its process descriptor) before this process
// tells it is ready again; should a read fail, this process ends as that
// read's process ended. It leaves when the program's end of the connection
// closes, also in the middle of a read: it then ends the read's process
// and removes what that process journaled (ReadingJournal) first. Runs on
// the reading process's main thread; the process starts no thread of its
// own, so that each fork copies a process of one thread.
//
// A request's payload starts with its kind and its limits, as request()
// writes them; the server reads the rest from the stream it is given.
class ReadingService
{
public:
    enum Kind : quint32 {
        ImageKind = 1,
        ArchiveKind = 2,
    };

    // A server answers the request on the channel (the read's connection,
    // whose every message carries the request's number; at least a Result
    // when it can) and returns 0 once it served the read, or the process's
    // exit status. The request's descriptor, if any, is the server's. It
    // runs in the read's process, and sets the read's file rules
    // (ReadingConfinement::confineFiles) before it reads its input.
    using Server = std::function<int(ReadingChannel& channel, QDataStream& request, int fd)>;

    // Runs the service on the connection's socket: prepare (run once before
    // the process tells it is ready, to load what every read needs), the
    // servers by kind, and rehearse (run in each read's process before it
    // tells it is ready: a small read of the kinds it serves, so that the
    // first run of their code is not the request's). Returns the process's
    // exit status.
    static int run(int socket, std::function<void()> const& prepare, std::map<quint32, Server> const& servers,
                   std::function<void()> const& rehearse = {});

    // Starts a request's payload: its kind and limits.
    static void writeRequest(QDataStream& stream, Kind kind, ReadingLimits const& limits);
    // Sets the limits on this process for its one read: the memory it may
    // take beyond what it holds now, the processor time beyond what it
    // used, and the file size; a field of 0 leaves its limit at the
    // ceiling (ReadingLimits). Its threads: ReadingLimits::threads beyond
    // those the system runs now. Hard, with processor time's a little above
    // the soft one so that SIGXCPU tells the read first. heldBytes: what the
    // process holds now (its data, as the system counts it against the
    // limit; processStatusBytes("VmData")), as the caller measured it. False
    // when it is unknown (negative) or the system refused a limit.
    static bool applyLimits(ReadingLimits const& limits, qint64 heldBytes);
    // Counts memory the read maps shared (the pixels of an image it hands
    // over, which the system does not count as the process's data) against
    // its memory limit, lowering the limit by the bytes: false, the limit
    // unchanged, when the process holds too much to take them.
    static bool countSharedMemory(quint64 bytes);
    // The memory file a read's process made for its answer before it was
    // confined (its filter refuses it any other), empty and open for
    // sealing: the caller's, once; -1 when it was taken, could not be
    // made, or this is not a read's process.
    static int takeAnswerFile();
};
