#include "reading_process.h"

#include "reading_build.h"
#include "reading_launch.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A reading process that waits for a request.
struct WaitingReadingProcess
{
    pid_t pid = 0;
    int socket = -1;
};

// The processes that wait for the next reads: started ahead, or given back
// by a read they served. A few, so that reads on several threads at once
// each find one.
constexpr std::size_t readingProcessesKept = 2;
// The reading processes that run at once, waiting ones included: each may
// take its read's memory (an image's 320 MB), so more reads wait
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
// How often a waiting read samples the processor time its process spent.
constexpr std::chrono::milliseconds readingProcessSampling{100};
// The bound on a silent process's wait; tests set a shorter one.
std::atomic<int> readingProcessAnswerBoundMs{ReadingProcess::answerBoundMs};

// The processor time one process has spent, in nanoseconds; -1 when the
// system does not tell (a process already gone).
qint64 readingProcessClock(pid_t pid)
{
    clockid_t clock;
    struct timespec spent{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &spent) != 0)
        return -1;
    return qint64(spent.tv_sec) * 1000000000 + spent.tv_nsec;
}

// A reading process's children as the system lists them (its one
// thread's): the process it forked for the read it serves, and the one of
// the read before while it is not yet reaped.
std::vector<pid_t> readingProcessChildren(pid_t pid)
{
    std::vector<pid_t> children;
    std::string const path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    int const list = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (list < 0)
        return children;
    char text[256];
    ssize_t const length = ::read(list, text, sizeof text - 1);
    ::close(list);
    text[length > 0 ? length : 0] = '\0';
    char* next = text;
    for (;;) {
        char* end = nullptr;
        long const child = std::strtol(next, &end, 10);
        if (end == next)
            break;
        children.push_back(pid_t(child));
        next = end;
    }
    return children;
}

// The processor time a reading process has spent, with that of its
// children, the process of its read doing the decoding while it only waits
// for it; -1 when the system does not tell.
qint64 readingProcessCpuTime(pid_t pid, std::vector<pid_t> const& children)
{
    qint64 spent = readingProcessClock(pid);
    if (spent < 0)
        return -1;
    for (pid_t const child : children) {
        qint64 const childSpent = readingProcessClock(child);
        if (childSpent > 0)
            spent += childSpent;
    }
    return spent;
}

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
    for (WaitingReadingProcess const& waiting : readingProcessesWaiting)
        ::close(waiting.socket);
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

pid_t readingProcessWait(pid_t pid, int* status)
{
    pid_t waited;
    do
        waited = ::waitpid(pid, status, 0);
    while (waited < 0 && errno == EINTR);
    return waited;
}

// Starts the reading program with its end of a new connection as its
// descriptor 3; false with the cause when it could not be started. Called
// under the lock.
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
    return true;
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
    // A waiting process leaves when its connection closes.
    for (WaitingReadingProcess const& process : waiting)
        ::close(process.socket);
    for (WaitingReadingProcess const& process : waiting) {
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
    readingProcessAnswerBoundMs = milliseconds > 0 ? milliseconds : answerBoundMs;
}

std::unique_ptr<ReadingProcess> ReadingProcess::start(ReadingMessage const& request, ReadingEnd& failure,
                                                      std::function<bool()> const& cancelled)
{
    // Waiting processes may have gone since they were started or given back
    // (a forked child took one, or they were ended from outside): each is
    // asked in turn, then one started for the read.
    for (std::size_t attempt = 0; attempt < readingProcessesKept + 2; ++attempt) {
        std::unique_ptr<ReadingProcess> process = take(failure, cancelled);
        if (!process)
            return nullptr;
        ReadingMessage ready;
        ReadingMessage taken;
        bool const isReady = process->receive(ready, cancelled) == ReadingChannel::Received::Message
                             && ready.type == ReadingMessage::Ready;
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
        if (isReady && process->handOver(cancelled) && process->send(request, cancelled)
            && process->receive(taken, cancelled) == ReadingChannel::Received::Message
            && taken.type == ReadingMessage::Taken)
            return process;
        for (int fd : {ready.fd, taken.fd}) {
            if (fd >= 0)
                ::close(fd);
        }
        ReadingEnd const ended = process->end();
        failure = ReadingEnd();
        // A process that stopped answering is not replaced: the next could
        // wait as long (a file system that does not answer), and the read
        // is told why it ended; nor is one that sent what is not of its
        // read.
        if (ended.cause == ReadingEnd::Cancelled || ended.cause == ReadingEnd::NotAnswering
            || ended.cause == ReadingEnd::Misbehaved) {
            failure.cause = ended.cause;
            failure.detail = ended.detail;
            return nullptr;
        }
        failure.detail = ended.cause == ReadingEnd::Signalled
                             ? QStringLiteral("it stopped with signal %1 before it took the read").arg(ended.code)
                             : QStringLiteral("it stopped with exit status %1 before it took the read").arg(ended.code);
    }
    return nullptr;
}

std::unique_ptr<ReadingProcess> ReadingProcess::take(ReadingEnd& failure, std::function<bool()> const& cancelled)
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
        // wait, or the cancel.
        if (!cancelled) {
            readingProcessChanged.wait(hold);
            continue;
        }
        hold.unlock();
        bool const stop = cancelled();
        hold.lock();
        if (stop) {
            failure.cause = ReadingEnd::Cancelled;
            return nullptr;
        }
        readingProcessChanged.wait_for(hold, std::chrono::milliseconds(ReadingChannel::cancelCheckMs));
    }
    return std::unique_ptr<ReadingProcess>(new ReadingProcess(taken.pid, taken.socket));
}

ReadingProcess::~ReadingProcess()
{
    if (m_answered && !m_killed && !m_reaped) {
        // It served its read whole and waits for the next: kept for it, or
        // ended and reaped now, so that no process of a read lingers.
        {
            std::lock_guard<std::mutex> const hold(readingProcessLock);
            // The read's connection closes with the read: its process is
            // ended then, and the waiting process ready for the next.
            m_read.reset();
            if (readingProcessesWaiting.size() < readingProcessesKept) {
                readingProcessesWaiting.push_back({m_pid, m_channel.release()});
                readingProcessChanged.notify_all();
                return;
            }
        }
        m_channel.close();
        kill();
        reap(0);
        return;
    }
    // Closing its end first lets a process that waits for more leave.
    m_read.reset();
    m_channel.close();
    reap(10000);
}

bool ReadingProcess::handOver(std::function<bool()> const& cancelled)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    ReadingMessage connection;
    connection.type = ReadingMessage::Connection;
    connection.fd = ends[1];
    bool const sent = send(connection, cancelled);
    ::close(ends[1]);
    if (!sent) {
        ::close(ends[0]);
        return false;
    }
    m_read.reset(new ReadingChannel(ends[0]));
    // Not to be guessed by a process that has not seen the request.
    quint64 number = 0;
    while (number == 0)
        number = QRandomGenerator::system()->generate64();
    m_read->setRead(number);
    return true;
}

std::function<bool()> ReadingProcess::watched(std::function<bool()> const& cancelled)
{
    // Asked every ReadingChannel::cancelCheckMs while the channel waits, on
    // the waiting thread, within this call of receive() or send(): what it
    // touches is this object's, which the caller keeps for the call.
    //
    // The processor time it spent is sampled every tenth of a second; it is
    // silent when, over the last bound, it spent less than a twentieth of
    // the bound: a decoder at work spends nearly all of it, even on a loaded
    // machine, while a process that waits still wakes now and then for its
    // own housekeeping (a runtime's thread of its own).
    using Clock = std::chrono::steady_clock;
    struct Sample
    {
        Clock::time_point at;
        qint64 spent;
    };
    auto const bound = std::chrono::milliseconds(readingProcessAnswerBoundMs.load());
    qint64 const least = qint64(bound.count()) * 1000000 / 20;
    //
    // A read's messages come far more often than a cancel check: the wait's
    // first sample is taken at its first check a check's interval after it
    // began, so that a message that comes sooner costs none. The silence is
    // counted from that sample, which makes it end later, never sooner. The
    // first sample lists the children afresh only when they were listed a
    // sampling interval ago or more, as listing them is most of a sample's
    // cost. A list of before the read's process was forked leaves that
    // process's time out of the first sample only, which makes the spending
    // counted larger, never a silence sooner; every later sample lists them
    // afresh.
    Clock::time_point const began = Clock::now();
    std::deque<Sample> samples;
    return [this, cancelled, bound, least, began, samples]() mutable {
        if (cancelled && cancelled())
            return true;
        Clock::time_point const now = Clock::now();
        if (samples.empty()) {
            if (now - began >= std::chrono::milliseconds(ReadingChannel::cancelCheckMs))
                samples.push_back({now, cpuTime(false)});
            return false;
        }
        if (now - samples.back().at < readingProcessSampling)
            return false;
        samples.push_back({now, cpuTime(true)});
        // The front is the newest sample at least a bound old.
        while (samples.size() > 2 && now - samples[1].at >= bound)
            samples.pop_front();
        if (now - samples.front().at >= bound && samples.back().spent - samples.front().spent < least) {
            m_stoppedAnswering = true;
            return true;
        }
        return false;
    };
}

qint64 ReadingProcess::cpuTime(bool listAfresh)
{
    auto const now = std::chrono::steady_clock::now();
    if (listAfresh || m_childrenListed == std::chrono::steady_clock::time_point()
        || now - m_childrenListed >= readingProcessSampling) {
        m_children = readingProcessChildren(m_pid);
        m_childrenListed = now;
    }
    return readingProcessCpuTime(m_pid, m_children);
}

bool ReadingProcess::send(ReadingMessage const& message, std::function<bool()> const& cancelled)
{
    bool wasCancelled = false;
    std::function<bool()> const test = watched(cancelled);
    bool const sent = channel().send(message, [&test, &wasCancelled] { return wasCancelled = test(); });
    if (wasCancelled)
        kill();
    return sent;
}

ReadingChannel::Received ReadingProcess::receive(ReadingMessage& message, std::function<bool()> const& cancelled)
{
    for (;;) {
        // Each wait counts the silence afresh: a message is an answer.
        ReadingChannel::Received const received = channel().receive(message, watched(cancelled));
        if (received == ReadingChannel::Received::Cancelled)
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
    if (::kill(-m_pid, SIGKILL) != 0)
        ::kill(m_pid, SIGKILL);
    m_killed = true;
}

bool ReadingProcess::reap(int waitMs)
{
    if (m_reaped)
        return false;
    if (!m_killed) {
        int const ending = int(::syscall(SYS_pidfd_open, m_pid, 0));
        if (ending >= 0) {
            struct pollfd watched{ending, POLLIN, 0};
            int ready;
            do
                ready = ::poll(&watched, 1, waitMs);
            while (ready < 0 && errno == EINTR);
            ::close(ending);
            if (ready == 0)
                kill();
        } else {
            kill();
        }
    }
    readingProcessWait(m_pid, &m_status);
    m_reaped = true;
    readingProcessReaped();
    return true;
}

ReadingEnd ReadingProcess::end()
{
    bool const killedBefore = m_killed;
    m_read.reset();
    m_channel.close();
    reap(2000);
    ReadingEnd ended;
    if (killedBefore) {
        ended.cause = m_stoppedAnswering ? ReadingEnd::NotAnswering : ReadingEnd::Cancelled;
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
