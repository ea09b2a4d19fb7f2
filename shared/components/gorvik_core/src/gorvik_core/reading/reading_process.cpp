#include "reading_process.h"

#include "reading_build.h"
#include "reading_launch.h"
#include "gorvik_core/window_thread_reads.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A reading process that waits for a request, with the connection of the
// read it serves next (handed to it ahead, readingProcessHandAhead) and
// that read's number.
struct WaitingReadingProcess
{
    pid_t pid = 0;
    int socket = -1;
    int read = -1;
    quint64 number = 0;
};

// The processes that wait for the next reads: started ahead, or given back
// by a read they served. A few, so that reads on several threads at once
// each find one.
constexpr std::size_t readingProcessesKept = 2;
// The reading processes that run at once, waiting ones included: each may
// take its read's memory (an image's 704 MB), so more reads wait
// their turn.
constexpr std::size_t readingProcessesAtOnce = 4;

std::mutex readingProcessLock;
// Told when a process is given back or reaped.
std::condition_variable readingProcessChanged;
std::vector<WaitingReadingProcess> readingProcessesWaiting;
// The processes started and not yet reaped.
std::size_t readingProcessesAlive = 0;
QByteArray readingProcessProgram;
std::atomic<bool> readingProcessReadsHere{false};
std::once_flag readingProcessForkHandlers;
// The reading program beside the program, found as the library loads, with
// the program: once the program's file is replaced while it runs (an
// upgrade), /proc/self/exe no longer names its folder. Empty when the file
// was gone already.
std::string readingProcessBeside()
{
    char path[4096];
    ssize_t const length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || std::size_t(length) >= sizeof path)
        return std::string();
    std::string self(path, std::size_t(length));
    std::string const deleted = " (deleted)";
    std::size_t const slash = self.rfind('/');
    if (slash == std::string::npos
        || (self.size() > deleted.size() && self.compare(self.size() - deleted.size(), deleted.size(), deleted) == 0))
        return std::string();
    return self.substr(0, slash + 1) + "quorvel_reader";
}

std::string const readingProcessDefaultProgram = readingProcessBeside();

// A forked child of the program is not the waiting processes' parent: it
// drops its copies of their connections, so that they still see the
// program's end close when the program goes.
void readingProcessBeforeFork()
{
    readingProcessLock.lock();
}

void readingProcessParentAfterFork()
{
    readingProcessLock.unlock();
}

void readingProcessChildAfterFork()
{
    for (WaitingReadingProcess const& waiting : readingProcessesWaiting) {
        ::close(waiting.socket);
        ::close(waiting.read);
    }
    readingProcessesWaiting.clear();
    readingProcessesAlive = 0;
    readingProcessLock.unlock();
}

// Counts a process reaped, and tells those that wait for their turn.
void readingProcessReaped()
{
    {
        std::lock_guard<std::mutex> const hold(readingProcessLock);
        if (readingProcessesAlive > 0)
            --readingProcessesAlive;
    }
    readingProcessChanged.notify_all();
}

// Ends the reader with its process group, which its reads' processes
// cannot leave; the reader alone where the group is gone. The process is
// not reaped, so its number still names it and its group.
void readingProcessKillGroup(pid_t pid)
{
    if (::kill(-pid, SIGKILL) != 0)
        ::kill(pid, SIGKILL);
}

pid_t readingProcessWait(pid_t pid, int* status)
{
    pid_t waited;
    do
        waited = ::waitpid(pid, status, 0);
    while (waited < 0 && errno == EINTR);
    return waited;
}

// How long the waiting processes ended at once have, together, to leave.
constexpr std::chrono::seconds readingProcessLeaving{1};

// Whether the process ends within waitMs milliseconds; false also when the
// system cannot tell.
bool readingProcessLeaves(pid_t pid, int waitMs)
{
    int const ending = int(::syscall(SYS_pidfd_open, pid, 0));
    if (ending < 0)
        return false;
    struct pollfd watched{ending, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, waitMs);
    while (ready < 0 && errno == EINTR);
    ::close(ending);
    return ready > 0;
}

// How long the waiting process may take to take the connection of its
// next read.
constexpr std::chrono::milliseconds readingProcessHandingAhead{500};

// Makes the connection of the next read the waiting process serves, and
// that read's number, and passes the read's end to the waiting process,
// which passes it on to the process it forked for that read alone: that
// process then waits for the request on it, so that the request goes
// straight to the process that serves it. False with the cause when it
// could not; the waiting process is then not to be used (its connection
// may hold part of a message).
bool readingProcessHandAhead(WaitingReadingProcess& waiting, QString& detail)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        detail = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ReadingMessage connection;
    connection.type = ReadingMessage::Connection;
    connection.fd = ends[1];
    ReadingChannel channel(waiting.socket);
    auto const until = std::chrono::steady_clock::now() + readingProcessHandingAhead;
    bool const sent = channel.send(connection, [until] { return std::chrono::steady_clock::now() >= until; });
    channel.release();
    ::close(ends[1]);
    if (!sent) {
        ::close(ends[0]);
        detail = QStringLiteral("it did not take the connection of its read");
        return false;
    }
    waiting.read = ends[0];
    // Not to be guessed by a process that has not seen the request.
    waiting.number = 0;
    while (waiting.number == 0)
        waiting.number = QRandomGenerator::system()->generate64();
    return true;
}

// Starts the reading program with its end of a new connection as its
// descriptor 3, and hands it the connection of its first read; false with
// the cause when it could not be started. Called under the lock.
bool readingProcessLaunch(WaitingReadingProcess& started, QString& detail)
{
    QByteArray const program
        = readingProcessProgram.isEmpty() ? QByteArray::fromStdString(readingProcessDefaultProgram)
                                          : readingProcessProgram;
    if (program.isEmpty()) {
        detail = QStringLiteral("the program's file was replaced since it started; restart the program");
        return false;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        detail = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    pid_t pid = 0;
    bool const launched = ReadingLaunch::start(program, ends[1], pid, detail);
    ::close(ends[1]);
    if (!launched) {
        ::close(ends[0]);
        return false;
    }
    ++readingProcessesAlive;
    started.pid = pid;
    started.socket = ends[0];
    if (readingProcessHandAhead(started, detail))
        return true;
    // Just started, it has taken nothing yet: ended with its group.
    ::close(started.socket);
    readingProcessKillGroup(pid);
    readingProcessWait(pid, nullptr);
    --readingProcessesAlive;
    return false;
}

} // namespace

void ReadingProcess::setProgram(QString const& path)
{
    endWaitingProcesses();
    std::lock_guard<std::mutex> const hold(readingProcessLock);
    readingProcessProgram = path.toLocal8Bit();
}

void ReadingProcess::endWaitingProcesses()
{
    std::vector<WaitingReadingProcess> waiting;
    {
        std::lock_guard<std::mutex> const hold(readingProcessLock);
        waiting.swap(readingProcessesWaiting);
    }
    // A waiting process leaves when its connection closes; the wait for it
    // is bounded as every wait on a reader is.
    for (WaitingReadingProcess const& process : waiting) {
        ::close(process.read);
        ::close(process.socket);
    }
    auto const until = std::chrono::steady_clock::now() + readingProcessLeaving;
    for (WaitingReadingProcess const& process : waiting) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // With its group, as kill() ends one: a read's process of it goes too.
        if (!readingProcessLeaves(process.pid, int(std::max<qint64>(0, left.count()))))
            readingProcessKillGroup(process.pid);
        readingProcessWait(process.pid, nullptr);
        readingProcessReaped();
    }
}

void ReadingProcess::setReadsHere(bool here)
{
    readingProcessReadsHere = here;
}

bool ReadingProcess::readsHere()
{
    return readingProcessReadsHere;
}

QString ReadingProcess::program()
{
    std::lock_guard<std::mutex> const hold(readingProcessLock);
    return QString::fromLocal8Bit(readingProcessProgram.isEmpty()
                                      ? QByteArray::fromStdString(readingProcessDefaultProgram)
                                      : readingProcessProgram);
}

void ReadingProcess::setAnswerBoundForTests(int milliseconds)
{
    ReadingWaitBound::setSilenceForTests(milliseconds);
}

std::unique_ptr<ReadingProcess> ReadingProcess::start(ReadingMessage const& request, ReadingEnd& failure,
                                                      std::function<bool()> const& cancelled)
{
    WindowThreadReads::check("a reading process's start");
    // The read's bound counts from here, every attempt within it.
    ReadingWaitBound bound = ReadingWaitBound::forRequest(request.payload);
    // Waiting processes may have gone since they were started or given back
    // (a forked child took one, or they were ended from outside): each is
    // asked in turn, then one started for the read.
    for (std::size_t attempt = 0; attempt < readingProcessesKept + 2; ++attempt) {
        std::unique_ptr<ReadingProcess> process = take(failure, bound, cancelled);
        if (!process)
            return nullptr;
        ReadingMessage ready;
        ReadingMessage taken;
        bool const isReady = process->receive(ready, cancelled) == ReadingChannel::Received::Message
                             && ready.type == ReadingMessage::Ready;
        // Neither a Ready nor a Taken carries a descriptor: one sent with
        // them is closed at once, whatever comes of the start.
        if (ready.fd >= 0)
            ::close(ready.fd);
        QString difference;
        if (isReady && !ReadingBuild::matches(ready.payload, difference)) {
            // Its answers could mean anything: nothing is read through it,
            // and another process of that program would be the same.
            process->kill();
            process->end();
            failure = ReadingEnd();
            failure.detail = QStringLiteral("it is of another build of this program (%1); restart the program")
                                 .arg(difference);
            return nullptr;
        }
        // The read's own connection from here on.
        if (isReady)
            process->m_read = std::move(process->m_ahead);
        bool const took = isReady && process->m_read && process->send(request, cancelled)
                          && process->receive(taken, cancelled) == ReadingChannel::Received::Message
                          && taken.type == ReadingMessage::Taken;
        if (taken.fd >= 0)
            ::close(taken.fd);
        if (took) {
            // The next read's connection goes ahead now, while this read
            // runs and nobody waits for it; the waiting process takes it
            // only once this read is over. Without it, it goes as the
            // process is given back.
            WaitingReadingProcess next;
            next.socket = process->m_channel.socket();
            QString ignored;
            if (readingProcessHandAhead(next, ignored))
                process->holdAhead(next.read, next.number);
            return process;
        }
        ReadingEnd const ended = process->end();
        failure = ReadingEnd();
        // A process that stopped answering, or took the read's bound, is not
        // replaced: the next could wait as long (a file system that does
        // not answer), and the read is told why it ended; nor is one that
        // sent what is not a message or not of its read, whose program is
        // not this build's reader.
        if (ended.cause != ReadingEnd::Exited && ended.cause != ReadingEnd::Signalled) {
            failure = ended;
            return nullptr;
        }
        // The read's bound goes on with the next process, whose time is its
        // own.
        bound = process->m_bound;
        bound.watch(0);
        failure.detail = ended.cause == ReadingEnd::Signalled
                             ? QStringLiteral("it stopped with signal %1 before it took the read").arg(ended.code)
                             : QStringLiteral("it stopped with exit status %1 before it took the read").arg(ended.code);
    }
    return nullptr;
}

std::unique_ptr<ReadingProcess> ReadingProcess::take(ReadingEnd& failure, ReadingWaitBound& bound,
                                                     std::function<bool()> const& cancelled)
{
    std::call_once(readingProcessForkHandlers, [] {
        ::pthread_atfork(readingProcessBeforeFork, readingProcessParentAfterFork, readingProcessChildAfterFork);
    });
    failure = ReadingEnd();
    WaitingReadingProcess taken;
    std::unique_lock<std::mutex> hold(readingProcessLock);
    for (;;) {
        // The one that has waited longest: one given back has only then
        // begun to fork and confine the process of its next read, while the
        // others have theirs ready.
        if (!readingProcessesWaiting.empty()) {
            taken = readingProcessesWaiting.front();
            readingProcessesWaiting.erase(readingProcessesWaiting.begin());
            break;
        }
        if (readingProcessesAlive < readingProcessesAtOnce) {
            if (!readingProcessLaunch(taken, failure.detail))
                return nullptr;
            // The next read's process starts now, beside this read.
            WaitingReadingProcess ahead;
            QString ignored;
            if (readingProcessesAlive < readingProcessesAtOnce && readingProcessLaunch(ahead, ignored))
                readingProcessesWaiting.push_back(ahead);
            break;
        }
        // The others' turn first; a process given back or reaped ends the
        // wait, or the cancel, or the read's bound.
        std::function<bool()> const stopped = bound.test(cancelled);
        hold.unlock();
        bool const stop = stopped();
        hold.lock();
        if (stop) {
            failure.cause = bound.passed() == ReadingEnd::NotStarted ? ReadingEnd::Cancelled : bound.passed();
            failure.code = bound.wallSeconds();
            return nullptr;
        }
        readingProcessChanged.wait_for(hold, std::chrono::milliseconds(ReadingChannel::cancelCheckMs));
    }
    std::unique_ptr<ReadingProcess> process(new ReadingProcess(taken.pid, taken.socket, bound));
    process->holdAhead(taken.read, taken.number);
    return process;
}

void ReadingProcess::holdAhead(int read, quint64 number)
{
    m_ahead.reset(new ReadingChannel(read));
    m_ahead->setRead(number);
}

ReadingProcess::~ReadingProcess()
{
    if (m_answered && !m_killed && !m_reaped) {
        // It served its read whole and waits for the next: kept for it, with
        // the next read's connection it was handed as this read began (or
        // now), or ended and reaped now, so that no process of a read
        // lingers. The read's connection closes with the read: its process
        // is ended then, and the waiting process ready for the next.
        m_read.reset();
        WaitingReadingProcess kept;
        kept.pid = m_pid;
        kept.socket = m_channel.socket();
        if (m_ahead) {
            kept.number = m_ahead->read();
            kept.read = m_ahead->release();
            m_ahead.reset();
        }
        bool room;
        {
            std::lock_guard<std::mutex> const hold(readingProcessLock);
            room = readingProcessesWaiting.size() < readingProcessesKept;
        }
        QString ignored;
        if (room && (kept.read >= 0 || readingProcessHandAhead(kept, ignored))) {
            std::lock_guard<std::mutex> const hold(readingProcessLock);
            if (readingProcessesWaiting.size() < readingProcessesKept) {
                m_channel.release();
                readingProcessesWaiting.push_back(kept);
                readingProcessChanged.notify_all();
                return;
            }
        }
        if (kept.read >= 0)
            ::close(kept.read);
        m_channel.close();
        kill();
        reap(0);
        return;
    }
    // Closing its end first lets a process that waits for more leave.
    m_ahead.reset();
    m_read.reset();
    m_channel.close();
    reap(10000);
}

bool ReadingProcess::send(ReadingMessage const& message, std::function<bool()> const& cancelled)
{
    if (m_killed)
        return false;
    bool wasCancelled = false;
    std::function<bool()> const test = m_bound.test(cancelled);
    bool const sent = channel().send(message, [&test, &wasCancelled] { return wasCancelled = test(); });
    if (wasCancelled)
        kill();
    return sent;
}

ReadingChannel::Received ReadingProcess::receive(ReadingMessage& message, std::function<bool()> const& cancelled)
{
    WindowThreadReads::check("a reading process's answer");
    for (;;) {
        // Each wait counts the silence afresh: a message is an answer. What
        // a killed process sent before is taken a short while, whatever
        // the caller's cancel says: journal entries among it name what the
        // read made.
        ReadingChannel::Received const received
            = channel().receive(message, m_killed ? m_bound.drainTest() : m_bound.test(cancelled));
        if (received == ReadingChannel::Received::Breach && m_breach.isEmpty() && !m_killed)
            m_breach = channel().breach();
        if (received == ReadingChannel::Received::Cancelled || received == ReadingChannel::Received::Breach)
            kill();
        if (received == ReadingChannel::Received::Message && m_read && message.read != m_read->read()) {
            // Only the read's process holds its connection, and it learns
            // the number from the request: this was sent before the
            // request was taken, or for another read.
            if (message.fd >= 0)
                ::close(message.fd);
            message = ReadingMessage();
            m_breach = QStringLiteral("a message that is not of its request");
            kill();
            return ReadingChannel::Received::Ended;
        }
        if (received == ReadingChannel::Received::Message && message.type == ReadingMessage::Result)
            m_answered = true;
        if (received != ReadingChannel::Received::Message || message.type != ReadingMessage::OutOfMemory)
            return received;
        m_outOfMemory = true;
    }
}

void ReadingProcess::kill()
{
    if (m_reaped)
        return;
    // The reader leads a process group of its own, which its reads'
    // processes cannot leave: the group ends with it, whatever a read's
    // process did to its parent-death signal. The process is not reaped, so
    // its number still names it and its group.
    readingProcessKillGroup(m_pid);
    if (!m_killed)
        m_bound.killed();
    m_killed = true;
}

bool ReadingProcess::reap(int waitMs)
{
    if (m_reaped)
        return false;
    if (!m_killed && !readingProcessLeaves(m_pid, waitMs))
        kill();
    readingProcessWait(m_pid, &m_status);
    m_reaped = true;
    readingProcessReaped();
    return true;
}

ReadingEnd ReadingProcess::end()
{
    bool const killedBefore = m_killed;
    m_ahead.reset();
    m_read.reset();
    m_channel.close();
    // A process that closed its end without leaving is not waited for past
    // the read's bound.
    reap(m_bound.leftMs(2000));
    ReadingEnd ended;
    if (killedBefore) {
        ended.cause = m_bound.passed() == ReadingEnd::NotStarted ? ReadingEnd::Cancelled : m_bound.passed();
        ended.code = m_bound.wallSeconds();
    } else if (m_outOfMemory) {
        ended.cause = ReadingEnd::OutOfMemory;
    } else if (WIFSIGNALED(m_status)) {
        int const signal = WTERMSIG(m_status);
        ended.cause = signal == SIGXCPU ? ReadingEnd::CpuTime
                      : signal == SIGXFSZ ? ReadingEnd::FileSize
                                          : ReadingEnd::Signalled;
        ended.code = signal;
    } else {
        ended.cause = ReadingEnd::Exited;
        ended.code = WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }
    if (!m_breach.isEmpty()) {
        ended.cause = ReadingEnd::Misbehaved;
        ended.code = 0;
        ended.detail = m_breach;
    }
    return ended;
}
