#include "reading_service.h"

#include "reading_build.h"
#include "reading_confinement.h"
#include "reading_journal.h"

#include <os/process_status.h>

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The read's connection and its number, for the signal handler that tells
// the program why the process ends.
int readingServiceSocket = -1;
quint64 readingServiceNumber = 0;

// The memory file the read may answer in, made before the read's process
// is confined, until its server takes it.
int readingServiceAnswerFile = -1;

// A decoder in C that meets memory it cannot have often ends in abort()
// or a fault on the null it was given, the allocation's error still in
// errno: the program is told that memory ran out before the signal ends
// the process. Only calls that signal handlers may make.
void readingServiceFatalSignal(int signal)
{
    int const error = errno;
    if (error == ENOMEM && readingServiceSocket >= 0) {
        ReadingChannel::Frame const frame{ReadingMessage::OutOfMemory, 0, readingServiceNumber};
        (void)::send(readingServiceSocket, &frame, sizeof frame, MSG_NOSIGNAL);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void readingServiceWatchFatalSignals()
{
    struct sigaction action{};
    action.sa_handler = readingServiceFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGABRT, &action, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
    // The address sanitizer reports faults itself.
    ::sigaction(SIGSEGV, &action, nullptr);
    ::sigaction(SIGBUS, &action, nullptr);
#endif
#else
    ::sigaction(SIGSEGV, &action, nullptr);
    ::sigaction(SIGBUS, &action, nullptr);
#endif
#endif
}

// The hard limit of processor time lies this far past the soft one: the
// soft one tells the read with SIGXCPU, which ends it with its cause; the
// kernel's SIGKILL at the hard one ends whatever is left.
constexpr rlim_t readingServiceCpuGrace = 2;

bool readingServiceLimit(int resource, rlim_t soft, rlim_t hardGrace)
{
    struct rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return false;
    // Up to the waiting process's hard limit, the ceiling.
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    // A read's process serves one read: its limits can be hard. With the
    // confinement off (the test reading program's switch) they stay soft.
    if (ReadingConfinement::enabled() && limit.rlim_cur != RLIM_INFINITY)
        limit.rlim_max = std::min(limit.rlim_max, limit.rlim_cur + hardGrace);
    return ::setrlimit(resource, &limit) == 0;
}

// How the read's process ended, passed on as the waiting process's own
// end, from which the program tells the read's.
[[noreturn]] void readingServiceEndAs(int status)
{
    if (WIFSIGNALED(status)) {
        int const signal = WTERMSIG(status);
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
        ::_exit(128 + signal);
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// Takes the wakes that have come (ReadingJournal): one take of the records
// answers them all.
void readingServiceTakeWakes(int wake)
{
    char taken[64];
    while (::read(wake, taken, sizeof taken) > 0) {
    }
}

void readingServiceReap(pid_t process, int* status)
{
    pid_t waited;
    do
        waited = ::waitpid(process, status, 0);
    while (waited < 0 && errno == EINTR);
}

// The read's process serves one read and ends: memory it frees stays in
// its heap for what it takes next, rather than going back to the system
// and coming again as fresh pages, each a fault. Its limit counts what it
// holds as it takes its request, so the read may take as much again.
void readingServiceKeepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

// The read's process, forked while the read before it runs: it confines
// itself, rehearses, waits for its turn, takes the request and reads under
// the request's limits. Its turn is the read's connection, which the
// program made for this read alone and the waiting process passes on its
// connection to this process (at place, where the waiting process holds
// the program's connection, which this process never holds); the
// connection then takes its place. Confined before it takes anything of
// the program's, so that its fork, its confinement and its rehearsal are
// not part of any read's time.
[[noreturn]] void readingServiceRead(int place, pid_t waiting, int journal, int wake,
                                     std::function<void()> const& rehearse,
                                     std::map<quint32, ReadingService::Server> const& servers)
{
    ReadingJournal::setConnection(journal, wake);
    // The one memory file the read may answer in: its filter refuses it any
    // other. Empty, it holds no memory until the read sizes it; without it,
    // a read that answers in one fails as for any file it cannot make.
    readingServiceAnswerFile = ::memfd_create("answer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    QString error;
    if (!ReadingConfinement::confineRead(waiting, error))
        ::_exit(3);
    readingServiceKeepFreedMemory();
    if (rehearse)
        rehearse();
    // What it maps and holds once ready, which taking the request does not
    // change (the heap has room for it): measured now, as reading the
    // system's account of it takes longer than anything else between the
    // request and the read.
    char const* const fields[] = {"VmSize", "VmData"};
    qint64 sizes[2];
    processStatusBytes(fields, sizes, 2);
    qint64 const held = sizes[1];
    ReadingConfinement::noteHeld(sizes[0], held);
    // Its turn closed without a connection: the waiting process is done
    // with it.
    int connection = -1;
    {
        ReadingChannel turn(place);
        ReadingMessage given;
        if (turn.receive(given) == ReadingChannel::Received::Message && given.type == ReadingMessage::Connection)
            connection = given.fd;
        else if (given.fd >= 0)
            ::close(given.fd);
        turn.release();
    }
    if (connection < 0 || ::dup3(connection, place, O_CLOEXEC) != place)
        ::_exit(0);
    ::close(connection);
    ReadingChannel channel(place);
    // A connection closed, or what is not a request: the program is done
    // with the process (a descriptor received goes with it). Every message
    // of the read carries the number its request came with, which the
    // program checks: nothing this process could send before it had the
    // request passes for its answer.
    ReadingMessage request;
    if (channel.receive(request) != ReadingChannel::Received::Message || request.type != ReadingMessage::Request
        || request.read == 0)
        ::_exit(0);
    channel.setRead(request.read);
    readingServiceNumber = request.read;
    ReadingMessage took;
    took.type = ReadingMessage::Taken;
    if (!channel.send(took))
        ::_exit(0);
    QDataStream stream(request.payload);
    quint32 kind = 0;
    quint64 memoryBytes = 0;
    quint32 cpuSeconds = 0;
    quint64 fileBytes = 0;
    stream >> kind >> memoryBytes >> cpuSeconds >> fileBytes;
    auto const server = servers.find(kind);
    if (stream.status() != QDataStream::Ok || server == servers.end())
        ::_exit(2);
    if (!ReadingService::applyLimits(ReadingLimits{memoryBytes, cpuSeconds, fileBytes}, held))
        ::_exit(5);
    readingServiceSocket = channel.socket();
    readingServiceWatchFatalSignals();
    int status;
    try {
        status = server->second(channel, stream, request.fd);
    } catch (std::bad_alloc const&) {
        ReadingMessage outOfMemory;
        outOfMemory.type = ReadingMessage::OutOfMemory;
        channel.send(outOfMemory);
        status = 4;
    }
    if (status == 0)
        ReadingJournal::served();
    // Nothing of the read needs more than its end: no destructors, and no
    // leak check (a sanitizer's would trace the process, which the filter
    // refuses).
    ::_exit(status);
}

// A read's process as the waiting process holds it: its pid, its end (a
// process descriptor), and the waiting side of its journal's connection,
// of its wake and of its start (readingServiceRead); once it has its turn,
// the read's connection, which the waiting process only watches for the
// program to close it. Each read's process has its own: what one ended in
// the middle of a send still sends never reaches the journal of the read
// after it.
struct ReadingServiceChild
{
    pid_t pid = -1;
    int ending = -1;
    int journal = -1;
    int wake = -1;
    int start = -1;
    int connection = -1;
};

void readingServiceClose(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Closes the waiting side of a read's process once it has been reaped.
void readingServiceForget(ReadingServiceChild& child)
{
    for (int* const fd : {&child.ending, &child.journal, &child.wake, &child.start, &child.connection})
        readingServiceClose(*fd);
    child.pid = -1;
}

// Forks the process of the next read: other is the waiting side of the
// read's process there is already, which the new one does not hold. False
// when the system refused.
bool readingServiceFork(ReadingChannel& channel, pid_t waiting, ReadingServiceChild const& other,
                        std::function<void()> const& rehearse,
                        std::map<quint32, ReadingService::Server> const& servers, ReadingServiceChild& made)
{
    int journalEnds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, journalEnds) != 0)
        return false;
    // The wake is written without waiting: a wake that finds it full finds
    // the waiting process woken.
    int wakeEnds[2] = {-1, -1};
    int startEnds[2] = {-1, -1};
    if (::pipe2(wakeEnds, O_CLOEXEC | O_NONBLOCK) != 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, startEnds) != 0) {
        for (int fd : {journalEnds[0], journalEnds[1], wakeEnds[0], wakeEnds[1]})
            readingServiceClose(fd);
        return false;
    }
    pid_t const read = ::fork();
    if (read == 0) {
        for (int fd : {other.ending, other.journal, other.wake, other.start, other.connection, journalEnds[0],
                       wakeEnds[0], startEnds[1]})
            readingServiceClose(fd);
        // Its start takes the place of the program's connection, which it
        // never holds.
        int const place = channel.socket();
        if (::dup3(startEnds[0], place, O_CLOEXEC) != place)
            ::_exit(3);
        ::close(startEnds[0]);
        readingServiceRead(place, waiting, journalEnds[1], wakeEnds[1], rehearse, servers);
    }
    for (int fd : {journalEnds[1], wakeEnds[1], startEnds[0]})
        readingServiceClose(fd);
    made.pid = read;
    made.journal = journalEnds[0];
    made.wake = wakeEnds[0];
    made.start = startEnds[1];
    made.ending = read > 0 ? int(::syscall(SYS_pidfd_open, read, 0)) : -1;
    if (made.ending >= 0)
        return true;
    if (read > 0) {
        ::kill(read, SIGKILL);
        readingServiceReap(read, nullptr);
    }
    readingServiceForget(made);
    return false;
}

// Gives the read's process its turn: the read's connection, which the
// waiting process keeps only to watch it. One that has gone meanwhile ends
// as it ended, which its wait then tells.
void readingServiceStart(ReadingServiceChild& child, int connection)
{
    ReadingChannel start(child.start);
    ReadingMessage turn;
    turn.type = ReadingMessage::Connection;
    turn.fd = connection;
    start.send(turn);
    start.release();
    readingServiceClose(child.start);
    child.connection = connection;
}

// Ends a read's process by its process descriptor, which names that
// process whatever became of its number.
void readingServiceKill(ReadingServiceChild const& child)
{
    if (child.ending >= 0)
        ::syscall(SYS_pidfd_send_signal, child.ending, SIGKILL, nullptr, 0);
}

// Ends the process forked for a read to come, which has taken nothing.
void readingServiceEnd(ReadingServiceChild& child)
{
    if (child.pid <= 0)
        return;
    readingServiceKill(child);
    readingServiceReap(child.pid, nullptr);
    readingServiceForget(child);
}

enum class ReadingServiceOutcome { Served, Ended, ProgramGone };

// The waiting process while its read's process takes its request and
// reads: the journal's records are taken when the read's process wakes
// it for them (ReadingJournal), and should the program go (its end of the
// connection closes), the read's process is ended and what it made
// removed. Served: the read's process told that it served its read whole,
// or the program closed the read's connection (it has its answer, or gave
// the read up): the read's process is ended (nothing of it may run beside
// the next read's, nor outlive its read) and, when it told it was served,
// left for the caller to reap (pid kept), otherwise reaped (pid 0).
// Otherwise the read's process has been reaped, its status in status. The
// read's connection is closed here in every case: a read's process that
// said it was served without answering leaves the program's wait at once.
ReadingServiceOutcome readingServiceAwait(int socket, ReadingServiceChild& read, ReadingJournal& journal,
                                          int& status)
{
    bool programGone = false;
    bool sound = true;
    bool served = false;
    bool over = false;
    // The records wait in the connection: waking for each would take the
    // read's processor from it once per file it makes. What is in the
    // connection when the read's process ends, or the program goes, is
    // taken before anything is removed.
    while (!programGone && sound && !served && !over) {
        struct pollfd watched[4] = {{socket, POLLRDHUP, 0},
                                    {read.ending, POLLIN, 0},
                                    {read.wake, POLLIN, 0},
                                    {read.connection, POLLRDHUP, 0}};
        int const ready = ::poll(watched, 4, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            break;
        readingServiceTakeWakes(read.wake);
        sound = journal.take();
        served = sound && journal.wasServed();
        if (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR))
            programGone = true;
        if (watched[3].revents & (POLLRDHUP | POLLHUP | POLLERR))
            over = true;
        if (watched[1].revents & POLLIN)
            break;
    }
    readingServiceKill(read);
    readingServiceClose(read.connection);
    if (served && !programGone) {
        journal.removeLeft();
        return ReadingServiceOutcome::Served;
    }
    status = 0;
    readingServiceReap(read.pid, &status);
    // What the read's process told before it ended.
    sound = journal.take() && sound;
    served = sound && journal.wasServed();
    journal.removeLeft();
    if (programGone)
        return ReadingServiceOutcome::ProgramGone;
    // A journal that is not one: the read's process was not doing its read.
    if (!sound) {
        status = 8 << 8;
        return ReadingServiceOutcome::Ended;
    }
    // The program is done with the read, whether or not its process said
    // so before it was ended: the next read is served.
    if (over || served) {
        read.pid = 0;
        return ReadingServiceOutcome::Served;
    }
    return ReadingServiceOutcome::Ended;
}

} // namespace

void ReadingService::writeRequest(QDataStream& stream, Kind kind, ReadingLimits const& limits)
{
    stream << quint32(kind) << quint64(limits.memoryBytes) << quint32(limits.cpuSeconds) << quint64(limits.fileBytes);
}

bool ReadingService::applyLimits(ReadingLimits const& limits, qint64 heldBytes)
{
    if (heldBytes < 0)
        return false;
    rlim_t data = RLIM_INFINITY;
    if (limits.memoryBytes > 0)
        data = rlim_t(heldBytes) + rlim_t(limits.memoryBytes);
    rlim_t cpu = RLIM_INFINITY;
    if (limits.cpuSeconds > 0) {
        struct rusage used{};
        ::getrusage(RUSAGE_SELF, &used);
        // Past it the process is told with SIGXCPU, which ends it.
        cpu = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1) + limits.cpuSeconds;
    }
    rlim_t const file = limits.fileBytes > 0 ? rlim_t(limits.fileBytes) : RLIM_INFINITY;
    // Its threads: the system holds every thread of the user's to one
    // limit, set as far above what the system runs now (the user's among
    // them: the user's own count takes a look at each process, some
    // milliseconds) as a read may start.
    struct sysinfo running{};
    rlim_t const threads = ::sysinfo(&running) == 0 ? rlim_t(running.procs) + ReadingLimits::threads : RLIM_INFINITY;
    // Nothing the process decodes is worth a core file.
    readingServiceLimit(RLIMIT_CORE, 0, 0);
    // Memory refused is a failed allocation and a file too large SIGXFSZ at
    // once: only processor time has a signal before the kill.
    return readingServiceLimit(RLIMIT_DATA, data, 0) && readingServiceLimit(RLIMIT_CPU, cpu, readingServiceCpuGrace)
           && readingServiceLimit(RLIMIT_FSIZE, file, 0) && readingServiceLimit(RLIMIT_NPROC, threads, 0);
}

int ReadingService::takeAnswerFile()
{
    return std::exchange(readingServiceAnswerFile, -1);
}

bool ReadingService::countSharedMemory(quint64 bytes)
{
    struct rlimit limit{};
    if (::getrlimit(RLIMIT_DATA, &limit) != 0)
        return false;
    if (limit.rlim_cur == RLIM_INFINITY)
        return true;
    qint64 const held = processStatusBytes("VmData");
    if (held < 0 || rlim_t(held) > limit.rlim_cur || limit.rlim_cur - rlim_t(held) < bytes)
        return false;
    limit.rlim_cur -= bytes;
    if (limit.rlim_max != RLIM_INFINITY)
        limit.rlim_max = std::max(limit.rlim_cur, limit.rlim_max - std::min(limit.rlim_max, rlim_t(bytes)));
    return ::setrlimit(RLIMIT_DATA, &limit) == 0;
}

int ReadingService::run(int socket, std::function<void()> const& prepare, std::map<quint32, Server> const& servers,
                        std::function<void()> const& rehearse)
{
    ReadingChannel channel(socket);
    if (!ReadingConfinement::holdToProgram(socket))
        return 3;
    if (prepare)
        prepare();
    // Each read runs in a process of its own, forked from this one with the
    // decoders loaded: its limits can be hard and its file rules name its
    // destination, while this process waits, keeps what the read journals
    // and removes what it left should it end without putting it in place.
    QString error;
    if (!ReadingConfinement::confineWaiting(error)) {
        std::fprintf(stderr, "quorvel_reader: the reader could not be confined: %s\n", error.toLocal8Bit().constData());
        return 5;
    }
    pid_t const waiting = ::getpid();
    // This process tells it in each Ready: worked out once, here.
    ReadingMessage ready;
    ready.type = ReadingMessage::Ready;
    ready.payload = ReadingBuild::identity();
    ReadingServiceChild read;
    if (!readingServiceFork(channel, waiting, ReadingServiceChild(), rehearse, servers, read))
        return 5;
    // The process of the read after it, forked and confined ahead; later
    // ones while the read before them runs.
    ReadingServiceChild next;
    readingServiceFork(channel, waiting, read, rehearse, servers, next);
    // The process of the read served last, ended and not yet reaped.
    ReadingServiceChild served;
    for (;;) {
        // Ready for a read: the program makes the read's connection and
        // passes it here, for the read's process alone.
        ReadingMessage given;
        bool const asked = channel.send(ready) && channel.receive(given) == ReadingChannel::Received::Message
                           && given.type == ReadingMessage::Connection && given.fd >= 0;
        if (!asked) {
            // The program is done with this process.
            if (given.fd >= 0)
                ::close(given.fd);
            readingServiceEnd(read);
            readingServiceEnd(next);
            if (served.pid > 0)
                readingServiceReap(served.pid, nullptr);
            readingServiceForget(served);
            return 0;
        }
        readingServiceStart(read, given.fd);
        // Its teardown runs while the next read's process takes its turn.
        if (served.pid > 0)
            readingServiceReap(served.pid, nullptr);
        readingServiceForget(served);
        // The next read's process is forked and confined while this read
        // runs: once it is served, the next request finds one ready.
        if (next.pid <= 0)
            readingServiceFork(channel, waiting, read, rehearse, servers, next);
        ReadingJournal journal(read.journal);
        int status = 0;
        ReadingServiceOutcome const outcome = readingServiceAwait(socket, read, journal, status);
        if (outcome == ReadingServiceOutcome::Served) {
            served = read;
            read = next;
            next = ReadingServiceChild();
            if (read.pid <= 0 && !readingServiceFork(channel, waiting, served, rehearse, servers, read)) {
                if (served.pid > 0)
                    readingServiceReap(served.pid, nullptr);
                return 5;
            }
            continue;
        }
        readingServiceForget(read);
        readingServiceEnd(next);
        if (outcome == ReadingServiceOutcome::ProgramGone)
            ::_exit(3);
        // It left before a request, finding the connection closed.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return 0;
        readingServiceEndAs(status);
    }
}
