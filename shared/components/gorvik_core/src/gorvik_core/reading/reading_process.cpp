#include "reading_process.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

std::mutex readingProcessLock;
std::vector<WaitingReadingProcess> readingProcessesWaiting;
// Processes let go that end by themselves, waited for by a later start.
std::vector<pid_t> readingProcessesEnding;
QByteArray readingProcessProgram;
std::once_flag readingProcessForkHandlers;
// The bound on a silent process's wait; tests set a shorter one.
std::atomic<int> readingProcessAnswerBoundMs{ReadingProcess::answerBoundMs};

// The processor time the process has spent, in nanoseconds; -1 when the
// system does not tell (a process already gone).
qint64 readingProcessCpuTime(pid_t pid)
{
    clockid_t clock;
    struct timespec spent{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &spent) != 0)
        return -1;
    return qint64(spent.tv_sec) * 1000000000 + spent.tv_nsec;
}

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
    readingProcessesEnding.clear();
    readingProcessLock.unlock();
}

// Waits for the processes let go that have ended. Called under the lock.
void readingProcessReapEnded()
{
    auto const ended = std::remove_if(readingProcessesEnding.begin(), readingProcessesEnding.end(), [](pid_t pid) {
        pid_t const waited = ::waitpid(pid, nullptr, WNOHANG);
        return waited == pid || (waited < 0 && errno == ECHILD);
    });
    readingProcessesEnding.erase(ended, readingProcessesEnding.end());
}

QByteArray readingProcessDefaultProgram()
{
    QString const self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self).absolutePath().toLocal8Bit() + "/quorvel_reader";
}

// Starts the reading program with its end of a new connection as its
// descriptor 3; false with the cause when it could not be started. Called
// under the lock.
bool readingProcessLaunch(WaitingReadingProcess& started, QString& detail)
{
    if (readingProcessProgram.isEmpty())
        readingProcessProgram = readingProcessDefaultProgram();
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        detail = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Duplicating onto itself would keep close-on-exec set.
    if (ends[1] == 3) {
        int const moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 4);
        ::close(ends[1]);
        ends[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    char serve[] = "--serve";
    char* const arguments[] = {readingProcessProgram.data(), serve, nullptr};
    pid_t pid = 0;
    int const error = ends[1] < 0 ? EMFILE
                                  : ::posix_spawn(&pid, readingProcessProgram.constData(), &actions, nullptr,
                                                  arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (ends[1] >= 0)
        ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        detail = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(readingProcessProgram),
                                              QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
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
    std::vector<pid_t> ending;
    {
        std::lock_guard<std::mutex> const hold(readingProcessLock);
        waiting.swap(readingProcessesWaiting);
        ending.swap(readingProcessesEnding);
    }
    // A waiting process leaves when its connection closes.
    for (WaitingReadingProcess const& process : waiting) {
        ::close(process.socket);
        ending.push_back(process.pid);
    }
    for (pid_t const pid : ending) {
        pid_t waited;
        do
            waited = ::waitpid(pid, nullptr, 0);
        while (waited < 0 && errno == EINTR);
    }
}

QString ReadingProcess::program()
{
    std::lock_guard<std::mutex> const hold(readingProcessLock);
    return QString::fromLocal8Bit(readingProcessProgram.isEmpty() ? readingProcessDefaultProgram()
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
        std::unique_ptr<ReadingProcess> process = take(failure);
        if (!process)
            return nullptr;
        ReadingMessage ready;
        ReadingMessage taken;
        if (process->receive(ready, cancelled) == ReadingChannel::Received::Message
            && ready.type == ReadingMessage::Ready && process->send(request, cancelled)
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
        // is told why it ended.
        if (ended.cause == ReadingEnd::Cancelled || ended.cause == ReadingEnd::NotAnswering) {
            failure.cause = ended.cause;
            return nullptr;
        }
        failure.detail = ended.cause == ReadingEnd::Signalled
                             ? QStringLiteral("it stopped with signal %1 before it took the read").arg(ended.code)
                             : QStringLiteral("it stopped with exit status %1 before it took the read").arg(ended.code);
    }
    return nullptr;
}

std::unique_ptr<ReadingProcess> ReadingProcess::take(ReadingEnd& failure)
{
    std::call_once(readingProcessForkHandlers, [] {
        ::pthread_atfork(readingProcessBeforeFork, readingProcessParentAfterFork, readingProcessChildAfterFork);
    });
    failure = ReadingEnd();
    WaitingReadingProcess taken;
    std::lock_guard<std::mutex> const hold(readingProcessLock);
    readingProcessReapEnded();
    if (!readingProcessesWaiting.empty()) {
        taken = readingProcessesWaiting.back();
        readingProcessesWaiting.pop_back();
    } else {
        if (!readingProcessLaunch(taken, failure.detail))
            return nullptr;
        // The next read's process starts now, beside this read.
        WaitingReadingProcess ahead;
        QString ignored;
        if (readingProcessLaunch(ahead, ignored))
            readingProcessesWaiting.push_back(ahead);
    }
    return std::unique_ptr<ReadingProcess>(new ReadingProcess(taken.pid, taken.socket));
}

ReadingProcess::~ReadingProcess()
{
    if (m_answered && !m_killed && !m_reaped) {
        // It served its read whole and waits for the next: kept for it, or
        // let go to leave by itself and be waited for later.
        std::lock_guard<std::mutex> const hold(readingProcessLock);
        if (readingProcessesWaiting.size() < readingProcessesKept) {
            readingProcessesWaiting.push_back({m_pid, m_channel.release()});
            return;
        }
        m_channel.close();
        readingProcessesEnding.push_back(m_pid);
        return;
    }
    // Closing its end first lets a process that waits for more leave.
    m_channel.close();
    reap(10000);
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
    std::deque<Sample> samples{{Clock::now(), readingProcessCpuTime(m_pid)}};
    return [this, cancelled, bound, least, samples]() mutable {
        if (cancelled && cancelled())
            return true;
        Clock::time_point const now = Clock::now();
        if (now - samples.back().at < std::chrono::milliseconds(100))
            return false;
        samples.push_back({now, readingProcessCpuTime(m_pid)});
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

bool ReadingProcess::send(ReadingMessage const& message, std::function<bool()> const& cancelled)
{
    bool wasCancelled = false;
    std::function<bool()> const test = watched(cancelled);
    bool const sent = m_channel.send(message, [&test, &wasCancelled] { return wasCancelled = test(); });
    if (wasCancelled)
        kill();
    return sent;
}

ReadingChannel::Received ReadingProcess::receive(ReadingMessage& message, std::function<bool()> const& cancelled)
{
    for (;;) {
        // Each wait counts the silence afresh: a message is an answer.
        ReadingChannel::Received const received = m_channel.receive(message, watched(cancelled));
        if (received == ReadingChannel::Received::Cancelled)
            kill();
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
    pid_t waited;
    do
        waited = ::waitpid(m_pid, &m_status, 0);
    while (waited < 0 && errno == EINTR);
    m_reaped = true;
    return true;
}

ReadingEnd ReadingProcess::end()
{
    bool const killedBefore = m_killed;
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
    return ended;
}
