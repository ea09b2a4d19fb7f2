#include "reading_confinement.h"

#include "reading_file_rules.h"
#include "reading_limits.h"
#include "reading_syscall_filter.h"

#include <os/process_status.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool readingConfinementOn = true;
// What the read's process mapped and held as data when ready (noteHeld);
// -1 before.
qint64 readingConfinementMappedBytes = -1;
qint64 readingConfinementDataBytes = -1;

QString readingConfinementError(char const* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// The process's log, which the program keeps: the confinement is partial.
void readingConfinementPartial(QString const& cause)
{
    std::fprintf(stderr, "quorvel_reader: the read's confinement is partial: %s\n", cause.toLocal8Bit().constData());
}

// Makes the limit hard: at most the ceiling, and no higher than it is.
bool readingConfinementHard(int resource, rlim_t ceiling)
{
    struct rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return false;
    if (ceiling != RLIM_INFINITY && (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > ceiling))
        limit.rlim_cur = ceiling;
    limit.rlim_max = limit.rlim_cur;
    return ::setrlimit(resource, &limit) == 0;
}

// The sanitizers' shadow memory takes terabytes of address space: under
// them, the read's address space is not bounded (its shared memory is
// refused, and its one memory file made before it was confined).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool readingConfinementSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool readingConfinementSanitized = true;
#else
constexpr bool readingConfinementSanitized = false;
#endif
#else
constexpr bool readingConfinementSanitized = false;
#endif

// What a read maps beside its data, which its address space holds room
// for: the font files a drawing opens (the largest, of Chinese, Japanese and
// Korean, some 20 MB each), its threads' guard pages. Measured: every read
// of the tests, those at their bounds included, also passes with none.
constexpr rlim_t readingConfinementMapped = rlim_t(64) * 1024 * 1024;

// The read's memory as a whole, hard: its address space may grow by what
// its data limit still allows (which also counts what it maps shared:
// ReadingService::countSharedMemory) and the margin above, from what it
// maps now, its input included: what it mapped when ready, its input
// mapped since (mappedInput) and what it took since on its heap, which
// its data counts as well.
bool readingConfinementAddressSpace(qint64 mappedInput)
{
    if (readingConfinementSanitized)
        return true;
    struct rlimit data{};
    if (::getrlimit(RLIMIT_DATA, &data) != 0)
        return false;
    qint64 const mapped = readingConfinementMappedBytes < 0 ? -1 : readingConfinementMappedBytes + mappedInput;
    qint64 const held = readingConfinementDataBytes;
    if (mapped < 0 || held < 0 || mappedInput < 0 || data.rlim_cur == RLIM_INFINITY)
        return false;
    rlim_t const left = data.rlim_cur > rlim_t(held) ? data.rlim_cur - rlim_t(held) : 0;
#if defined(__GLIBC__)
    // The allocator reserves 64 MB of address space for each thread that
    // allocates (an arena of its own), which would take the room of the
    // threads' stacks: every thread allocates from the process's one.
    mallopt(M_ARENA_MAX, 1);
#endif
    return readingConfinementHard(RLIMIT_AS, rlim_t(mapped) + left + readingConfinementMapped);
}

} // namespace

void ReadingConfinement::setEnabled(bool enabled)
{
    readingConfinementOn = enabled;
}

bool ReadingConfinement::enabled()
{
    return readingConfinementOn;
}

bool ReadingConfinement::holdToProgram(int socket)
{
    // The limits end a read by these signals: the process's own
    // dispositions, whatever it was started with. A log the program no
    // longer reads is a failed write, not the end of a process that still
    // has to remove what its read made.
    ::signal(SIGXCPU, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t limits;
    sigemptyset(&limits);
    sigaddset(&limits, SIGXCPU);
    sigaddset(&limits, SIGXFSZ);
    sigaddset(&limits, SIGCONT);
    ::sigprocmask(SIG_UNBLOCK, &limits, nullptr);
    // Not SIGKILL: the kernel sends it after it has closed the program's
    // descriptors, and a waiting process that sees the connection close
    // removes what its read made before it leaves; SIGCONT only wakes it
    // should it be stopped. A thread of the program that ends sends it
    // too, which a running process does not notice.
    if (::prctl(PR_SET_PDEATHSIG, SIGCONT) != 0)
        return false;
    // The program made the connection: the process at its other end.
    struct ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return ::getppid() == peer.pid;
}

bool ReadingConfinement::confineWaiting(QString& error)
{
    if (!readingConfinementOn)
        return true;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        error = readingConfinementError("no new privileges");
        return false;
    }
    qint64 const held = processStatusBytes("VmData");
    struct rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    rlim_t const cpu = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1) + ReadingLimits::ceilingCpuSeconds;
    // Each limit the process has, hard where it stands; memory, processor
    // time and file size at most the ceiling, which no read may pass.
    int const resources[] = {RLIMIT_AS, RLIMIT_CORE, RLIMIT_FSIZE, RLIMIT_LOCKS, RLIMIT_MEMLOCK, RLIMIT_MSGQUEUE,
                             RLIMIT_NICE, RLIMIT_NOFILE, RLIMIT_NPROC, RLIMIT_RSS, RLIMIT_RTPRIO, RLIMIT_RTTIME,
                             RLIMIT_SIGPENDING, RLIMIT_STACK};
    bool ok = held >= 0 && readingConfinementHard(RLIMIT_DATA, rlim_t(held) + ReadingLimits::ceilingMemoryBytes)
              && readingConfinementHard(RLIMIT_CPU, cpu);
    for (int const resource : resources) {
        rlim_t const ceiling = resource == RLIMIT_CORE    ? 0
                               : resource == RLIMIT_FSIZE ? rlim_t(ReadingLimits::ceilingFileBytes)
                                                          : RLIM_INFINITY;
        ok = ok && readingConfinementHard(resource, ceiling);
    }
    if (!ok) {
        error = readingConfinementError("hard limits");
        return false;
    }
    // What each read's process confines itself with, made once here; where
    // it could not be, each makes its own and says why it cannot.
    ReadingFileRules::locate();
    QString unprepared;
    ReadingSyscallFilter::prepare(unprepared);
    return ReadingSyscallFilter::install(ReadingSyscallFilter::Role::Waiting, error);
}

bool ReadingConfinement::confineRead(pid_t waiting, QString& error)
{
    // Should the waiting process go, so does its read: the waiting process
    // itself removes what the read made, once it has ended it.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != waiting) {
        error = readingConfinementError("its waiting process has gone");
        return false;
    }
    if (!readingConfinementOn)
        return true;
    if (!ReadingSyscallFilter::install(ReadingSyscallFilter::Role::Reading, error))
        return false;
    // The file rules for what decoders load, ready for confineFiles.
    ReadingFileRules::prepare();
    return true;
}

void ReadingConfinement::noteHeld(qint64 mappedBytes, qint64 dataBytes)
{
    readingConfinementMappedBytes = mappedBytes;
    readingConfinementDataBytes = dataBytes;
}

bool ReadingConfinement::confineFiles(QString const& writable, QString& error, qint64 mappedInputBytes)
{
    if (!readingConfinementOn)
        return true;
    if (!readingConfinementAddressSpace(mappedInputBytes)) {
        error = readingConfinementError("its address space's limit");
        return false;
    }
    switch (ReadingFileRules::restrict(writable, error)) {
    case ReadingFileRules::Outcome::Failed:
        return false;
    case ReadingFileRules::Outcome::Partial:
        readingConfinementPartial(error);
        error.clear();
        break;
    case ReadingFileRules::Outcome::Confined:
        break;
    }
    // Without file rules too, a read that writes nothing opens nothing for
    // writing.
    return !writable.isEmpty() || ReadingSyscallFilter::install(ReadingSyscallFilter::Role::NoFileWrites, error);
}
