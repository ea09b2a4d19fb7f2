#pragma once

#include "reading_channel.h"
#include "reading_end.h"
#include "reading_wait_bound.h"

#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

// A reading process as the program sees it: a child process of the
// program's own (the reading program, `quorvel_reader`, beside the running
// program) that decodes outside data under limits it sets on itself for
// each read, so that what a decoder costs, or a crash of it, ends that read
// only. A process that served a read whole waits, with its decoders loaded,
// for the next, as does one started ahead; one that failed a read (a
// limit, a crash, a cancel) is ended, and every ended one reaped at once. A
// few run at once (waiting ones included); a read past them waits its turn.
// A process ends with the program: it leaves as soon as the program's end
// of its connection closes, which the system does also when the program is
// killed. It is refused when it says it is of another build than the
// program's (ReadingBuild). Each read has a connection of its own, made by
// the program and passed through the waiting process to the process of
// that read alone, and a number the program chooses, which every message
// of the read carries: a message without it is a breach that ends the
// read (ReadingEnd::Misbehaved). The connection is handed over ahead, as
// the process is started and as the read before takes its request (or is
// given back), so that a request goes straight to the process that serves
// it.
//
// Owned by the read that took it, on that read's thread; any thread may run
// a read. The waiting processes and the count of those alive are shared
// under a lock of their own; a forked child of the program forgets them.
class ReadingProcess
{
public:
    // Hands the request to the waiting process, or to one started for it,
    // once that process has taken it; null with the cause when none could
    // be started. A process that ends before it took the request (a
    // waiting one can have been ended from outside) is replaced; one that
    // stops answering is ended (ReadingEnd::NotAnswering). While as many
    // processes run as may, it waits for one to be given back or to end.
    // cancelled, asked from the calling thread while it waits: null with
    // ReadingEnd::Cancelled once it says so. The request's descriptor stays
    // the caller's. Every wait of the read, from here to its end, ends at
    // the read's bound (ReadingWaitBound, by the limits the request
    // states) or at its cancel, whichever comes first.
    static std::unique_ptr<ReadingProcess> start(ReadingMessage const& request, ReadingEnd& failure,
                                                 std::function<bool()> const& cancelled = {});
    // Gives a process that served its read whole back to those that wait
    // for reads; kills any other and reaps it.
    ~ReadingProcess();
    ReadingProcess(ReadingProcess const&) = delete;
    ReadingProcess& operator=(ReadingProcess const&) = delete;

    // The reading program that start() runs; by default `quorvel_reader`
    // in the folder the running program was started from.
    static void setProgram(QString const& path);
    static QString program();
    // Ends the processes that wait for reads and waits for them: for a
    // caller that counts what its children spent, or leaves. Each leaves
    // once its connection closes; one that has not within a second is
    // killed.
    static void endWaitingProcesses();
    // Whether every read that would run in a reading process (an
    // archive's, an image's) runs in the calling process instead, for the
    // whole program: for a fuzz target, whose fuzzer must see the decoders'
    // coverage and catch their crashes. Off by default; set before the
    // first read (a FileArchive takes it when made).
    static void setReadsHere(bool here);
    static bool readsHere();

    // How long the program waits for a process that neither sends a
    // message nor spends processor time (ReadingWaitBound).
    static constexpr int answerBoundMs = ReadingWaitBound::silenceMs;
    // Another bound, for tests only, which also shortens every read's whole
    // bound (ReadingWaitBound::setSilenceForTests); 0 restores answerBoundMs.
    static void setAnswerBoundForTests(int milliseconds);

    // False when the process has gone, or when it takes nothing while the
    // cancel test says so or the read's bound passes; then it is killed.
    bool send(ReadingMessage const& message, std::function<bool()> const& cancelled = {});
    // The next message of the process. When it reports running out of
    // memory, that is kept for end() and the process's end awaited. On
    // Cancelled (the cancel test said so, or the read's bound passed) and
    // on Breach (it sent what is not a message) the process is killed, and
    // end() tells why. Once it was killed, what it sent before is still
    // taken, for half a second at most whatever the cancel test says.
    ReadingChannel::Received receive(ReadingMessage& message, std::function<bool()> const& cancelled = {});
    // Waits for the process to end (killing it when it does not within a
    // short while) and tells how: for a process that gave no result.
    ReadingEnd end();
    // Ends the process at once; any thread that owns it.
    void kill();

    pid_t pid() const { return m_pid; }
    bool killed() const { return m_killed; }

private:
    ReadingProcess(pid_t pid, int socket, ReadingWaitBound const& bound) : m_pid(pid), m_channel(socket), m_bound(bound)
    {
        m_bound.watch(pid);
    }
    // Holds the next read's connection, handed over to the waiting process
    // (readingProcessHandAhead), and its number.
    void holdAhead(int read, quint64 number);
    // The read's connection once handed over; the waiting process's before.
    ReadingChannel& channel() { return m_read ? *m_read : m_channel; }
    // A waiting process, or one started for the read (not yet ready), once
    // its turn comes; null with the cause at the bound or the cancel.
    static std::unique_ptr<ReadingProcess> take(ReadingEnd& failure, ReadingWaitBound& bound,
                                                std::function<bool()> const& cancelled);
    // Reaps the process, waiting for it at most waitMs milliseconds before
    // killing it; false when it was reaped before.
    bool reap(int waitMs);
    pid_t m_pid;
    // The connection to the waiting process, which outlives the read.
    ReadingChannel m_channel;
    // The read's own, of the read's number: made and handed to the waiting
    // process ahead, when the process was started or the read before took
    // its request (or was given back), and the read's once the waiting
    // process said it is ready for it; then the next read's, ahead.
    std::unique_ptr<ReadingChannel> m_ahead;
    std::unique_ptr<ReadingChannel> m_read;
    bool m_reaped = false;
    bool m_killed = false;
    bool m_outOfMemory = false;
    // What it sent that is not a message, or not of its read, once it did.
    QString m_breach;
    // It gave its result, and may serve another read.
    bool m_answered = false;
    int m_status = 0;
    ReadingWaitBound m_bound;
};
