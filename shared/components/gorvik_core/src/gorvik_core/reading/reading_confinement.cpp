#include "reading_confinement.h"

#include "reading_file_rules.h"
#include "reading_limits.h"
#include "reading_syscall_filter.h"

#include <os/process_status.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool readingConfinementOn = true;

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

bool ReadingConfinement::confineFiles(QString const& writable, QString& error)
{
    if (!readingConfinementOn)
        return true;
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
