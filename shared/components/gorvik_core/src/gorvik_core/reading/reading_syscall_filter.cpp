#include "reading_syscall_filter.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <utility>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// What reading needs: descriptors it was given or opens for its files (the
// file rules say which), memory, threads' synchronisation, time, signals
// to itself, and limits only lowered (the hard limits refuse raising). No
// modes, times or owners of files: the file rules do not govern them, and
// what a read was handed (its archive, the user's own file) would be
// changed through them; an extraction gives what it makes its mode as it
// makes it.
constexpr char const* readingCalls[] = {
    "read", "write", "readv", "writev", "pread64", "pwrite64", "preadv", "pwritev", "preadv2", "pwritev2",
    "lseek", "close", "close_range", "dup", "dup2", "dup3", "fcntl", "ioctl", "flock",
    "fstat", "stat", "lstat", "newfstatat", "statx", "fstatfs", "statfs", "access", "faccessat", "faccessat2",
    "readlink", "readlinkat", "getdents", "getdents64", "getcwd", "chdir", "fchdir",
    "open", "openat", "creat", "mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "rename", "renameat",
    "renameat2", "ftruncate", "fallocate", "fsync", "fdatasync", "sync_file_range", "fadvise64", "readahead",
    "memfd_create", "umask",
    "mmap", "munmap", "mprotect", "mremap", "madvise", "mincore", "msync", "brk", "membarrier",
    "futex", "futex_waitv", "set_robust_list", "get_robust_list", "rseq", "set_tid_address", "arch_prctl",
    "sched_yield", "sched_getaffinity", "sched_getparam", "sched_getscheduler", "sched_get_priority_max",
    "sched_get_priority_min", "getcpu",
    "nanosleep", "clock_nanosleep", "clock_gettime", "clock_getres", "gettimeofday", "time",
    "getitimer", "setitimer", "alarm", "timer_create", "timer_settime", "timer_gettime", "timer_delete",
    "timerfd_create", "timerfd_settime", "timerfd_gettime",
    "rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "rt_sigpending", "rt_sigtimedwait", "rt_sigsuspend",
    "sigaltstack", "restart_syscall", "pause",
    "poll", "ppoll", "select", "pselect6", "epoll_create", "epoll_create1", "epoll_ctl", "epoll_wait",
    "epoll_pwait", "epoll_pwait2", "eventfd", "eventfd2", "pipe", "pipe2",
    "sendmsg", "recvmsg", "sendto", "recvfrom", "shutdown", "getsockopt", "setsockopt", "getsockname",
    "getpeername",
    "getpid", "gettid", "getppid", "getuid", "geteuid", "getgid", "getegid", "getgroups", "getresuid",
    "getresgid", "getpgrp", "getpgid", "getsid", "getrusage", "getrlimit", "setrlimit", "getpriority",
    "getrandom", "uname", "sysinfo", "times", "prctl", "capget",
    "exit", "exit_group",
    // Only ever narrows what the process may do.
    "seccomp", "landlock_create_ruleset", "landlock_add_rule", "landlock_restrict_self",
};

// What the waiting process needs beside: it forks each read's process,
// waits for it and ends it (and makes its journal's connection, below).
// Neither leaves the process group and session the reader was started in
// (setpgid, setsid: not allowed), which the program ends as one.
constexpr char const* waitingCalls[] = {"clone", "wait4", "waitid", "kill", "tgkill", "pidfd_open",
                                        "pidfd_send_signal"};

// What a read that writes no file may not call at all.
constexpr char const* fileWriteCalls[] = {
    "creat", "mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "rename", "renameat", "renameat2",
    "link", "linkat", "symlink", "symlinkat", "truncate", "mknod", "mknodat",
};

// A comparison of one argument: its value, or under a mask its masked
// value.
scmp_arg_cmp readingArg(unsigned int argument, scmp_compare compare, scmp_datum_t value, scmp_datum_t masked = 0)
{
    return scmp_arg_cmp{argument, compare, value, masked};
}

int readingSyscall(char const* name)
{
    return seccomp_syscall_resolve_name(name);
}

// Adds a rule; a call this system does not know is left out.
int readingRule(scmp_filter_ctx filter, uint32_t action, char const* name, std::initializer_list<scmp_arg_cmp> args)
{
    int const call = readingSyscall(name);
    if (call == __NR_SCMP_ERROR)
        return 0;
    return seccomp_rule_add_array(filter, action, call, unsigned(args.size()), args.size() ? args.begin() : nullptr);
}

int readingAllowAll(scmp_filter_ctx filter, char const* const* names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (int const status = readingRule(filter, SCMP_ACT_ALLOW, names[i], {}))
            return status;
    }
    return 0;
}

// self and waiting: the process the filter is for, and the process that
// waits for it (where it is a read's).
int readingBuild(scmp_filter_ctx filter, ReadingSyscallFilter::Role role, pid_t self, pid_t waiting)
{
    uint32_t const refused = SCMP_ACT_ERRNO(EPERM);
    int status = 0;
    auto const add = [&status](int result) {
        if (status == 0)
            status = result;
    };
    switch (role) {
    case ReadingSyscallFilter::Role::Waiting:
        add(readingAllowAll(filter, readingCalls, sizeof readingCalls / sizeof *readingCalls));
        add(readingAllowAll(filter, waitingCalls, sizeof waitingCalls / sizeof *waitingCalls));
        // The journal's connection of each read's process: a connected
        // pair of its own, which reaches nothing else.
        add(readingRule(filter, SCMP_ACT_ALLOW, "socketpair", {readingArg(0, SCMP_CMP_EQ, AF_UNIX)}));
        // Limits of its own only.
        add(readingRule(filter, SCMP_ACT_ALLOW, "prlimit64", {readingArg(0, SCMP_CMP_EQ, 0)}));
        add(readingRule(filter, SCMP_ACT_ALLOW, "prlimit64", {readingArg(0, SCMP_CMP_EQ, scmp_datum_t(self))}));
        // The C library falls back to clone, whose flags a filter can see.
        add(readingRule(filter, SCMP_ACT_ERRNO(ENOSYS), "clone3", {}));
        add(readingRule(filter, SCMP_ACT_ERRNO(ENOSYS), "openat2", {}));
        break;
    case ReadingSyscallFilter::Role::Reading:
        // Stacked on the waiting process's: of its calls, these narrow; a
        // thread is a clone that shares the process.
        add(readingRule(filter, refused, "clone", {readingArg(0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)}));
        for (char const* const call :
             {"fork", "vfork", "wait4", "waitid", "pidfd_open", "pidfd_send_signal", "tkill", "socketpair"})
            add(readingRule(filter, refused, call, {}));
        // It ends with the waiting process: its parent-death signal, set
        // before this filter, stays.
        add(readingRule(filter, refused, "prctl", {readingArg(0, SCMP_CMP_EQ, PR_SET_PDEATHSIG)}));
        add(readingRule(filter, refused, "kill", {readingArg(0, SCMP_CMP_NE, scmp_datum_t(self))}));
        add(readingRule(filter, refused, "tgkill", {readingArg(0, SCMP_CMP_NE, scmp_datum_t(self))}));
        // The waiting process's filter allows its own limits and those
        // of "this process": here that is the read's own.
        add(readingRule(filter, refused, "prlimit64", {readingArg(0, SCMP_CMP_EQ, scmp_datum_t(waiting))}));
        // Shared anonymous memory is not the process's data, which its
        // memory limit counts; it may map files shared, of which it has only
        // those it was handed and those it writes, each within its size.
        add(readingRule(filter, refused, "mmap",
                        {readingArg(3, SCMP_CMP_MASKED_EQ, MAP_SHARED | MAP_ANONYMOUS, MAP_SHARED | MAP_ANONYMOUS)}));
        // Nor memory files, for the same reason: the one a read answers in
        // is made before this filter (ReadingService::takeAnswerFile).
        add(readingRule(filter, refused, "memfd_create", {}));
        break;
    case ReadingSyscallFilter::Role::NoFileWrites:
        for (char const* const call : fileWriteCalls)
            add(readingRule(filter, refused, call, {}));
        for (int const flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC}) {
            add(readingRule(filter, refused, "openat", {readingArg(2, SCMP_CMP_MASKED_EQ, scmp_datum_t(flag),
                                                                scmp_datum_t(flag))}));
            add(readingRule(filter, refused, "open", {readingArg(1, SCMP_CMP_MASKED_EQ, scmp_datum_t(flag),
                                                              scmp_datum_t(flag))}));
        }
        break;
    }
    return status;
}

// The narrower filters as each read's process installs them: made once by
// the waiting process (prepare), for a stand-in of the read's process, which
// each fills in with itself.
struct ReadingPrepared
{
    QByteArray reading;
    QByteArray noFileWrites;
};

ReadingPrepared readingPrepared;

QString readingFilterError(char const* what, int status)
{
    return QStringLiteral("the system call filter could not be %1: %2")
        .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(-status)));
}

} // namespace

QByteArray ReadingSyscallFilter::build(Role role, pid_t self, pid_t waiting, QString& error)
{
    // The waiting process allows only what it lists; the narrower filters
    // stacked on it refuse only what they list.
    uint32_t const fallback = role == Role::Waiting ? SCMP_ACT_ERRNO(EPERM) : SCMP_ACT_ALLOW;
    scmp_filter_ctx const filter = seccomp_init(fallback);
    if (!filter) {
        error = QStringLiteral("the system call filter could not be made");
        return QByteArray();
    }
    int status = readingBuild(filter, role, self, waiting);
    // The program as the system takes it, through a memory file.
    int const memory = status == 0 ? ::memfd_create("filter", MFD_CLOEXEC) : -1;
    if (status == 0 && memory < 0)
        status = -errno;
    if (status == 0)
        status = seccomp_export_bpf(filter, memory);
    seccomp_release(filter);
    QByteArray program;
    if (status == 0) {
        off_t const size = ::lseek(memory, 0, SEEK_END);
        program.resize(size > 0 && size % off_t(sizeof(sock_filter)) == 0 ? int(size) : 0);
        if (program.isEmpty() || ::pread(memory, program.data(), size_t(program.size()), 0) != size)
            status = -EIO;
    }
    if (memory >= 0)
        ::close(memory);
    if (status != 0) {
        error = readingFilterError("made", status);
        return QByteArray();
    }
    return program;
}

QByteArray ReadingSyscallFilter::fillIn(QByteArray const& program, pid_t self)
{
    QByteArray filled = program;
    auto* const instructions = reinterpret_cast<sock_filter*>(filled.data());
    int found = 0;
    for (int i = 0; i < filled.size() / int(sizeof(sock_filter)); ++i) {
        // The stand-in is what a comparison of an argument compares with.
        sock_filter& instruction = instructions[i];
        bool const compared = BPF_CLASS(instruction.code) == BPF_JMP && BPF_SRC(instruction.code) == BPF_K;
        if (compared && instruction.k == standIn) {
            instruction.k = quint32(self);
            ++found;
        }
    }
    return found > 0 ? filled : QByteArray();
}

bool ReadingSyscallFilter::prepare(QString& error)
{
    pid_t const waiting = ::getpid();
    readingPrepared.reading = build(Role::Reading, standIn, waiting, error);
    readingPrepared.noFileWrites = readingPrepared.reading.isEmpty()
                                       ? QByteArray()
                                       : build(Role::NoFileWrites, standIn, waiting, error);
    if (readingPrepared.noFileWrites.isEmpty())
        readingPrepared = ReadingPrepared();
    return !readingPrepared.reading.isEmpty();
}

bool ReadingSyscallFilter::install(Role role, QString& error)
{
    pid_t const self = ::getpid();
    // A read's filter names the read's process; the filter of a read that
    // writes no file names none and is the same for every read.
    QByteArray program;
    if (role == Role::Reading && !readingPrepared.reading.isEmpty())
        program = fillIn(readingPrepared.reading, self);
    else if (role == Role::NoFileWrites)
        program = readingPrepared.noFileWrites;
    if (program.isEmpty())
        program = build(role, self, role == Role::Waiting ? self : ::getppid(), error);
    if (program.isEmpty())
        return false;
    // As the library would load it: no new privileges first (the waiting
    // process's are), then every thread of the process, those the
    // libraries started included.
    sock_fprog const loaded{static_cast<unsigned short>(program.size() / int(sizeof(sock_filter))),
                            reinterpret_cast<sock_filter*>(program.data())};
    long status = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
                      ? ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &loaded)
                      : -1;
    if (status != 0) {
        // A thread that could not take it is named by its id.
        error = readingFilterError("installed", status < 0 ? -errno : -ESRCH);
        return false;
    }
    return true;
}
