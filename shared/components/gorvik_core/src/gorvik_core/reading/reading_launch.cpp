#include "reading_launch.h"

#include <os/logging.h>

#include <QList>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <syslog.h>
#include <unistd.h>

extern char** environ;

namespace {

// What the readers write on their standard error at most reaches the log: a
// decoder taken over may write without end.
constexpr qint64 readingLaunchDiagnosticsBytes = qint64(1) * 1024 * 1024;

// Names kept whole, and prefixes kept, of the environment's variables.
char const* const readingLaunchKeptNames[] = {
    "LANG", "LANGUAGE", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_FONTDIR",
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "ASAN_OPTIONS", "UBSAN_OPTIONS",
    "TSAN_OPTIONS", "LSAN_OPTIONS",
};
char const* const readingLaunchKeptPrefixes[] = {"LC_"};
// The reader binds every symbol of its libraries as it starts, ahead of
// its reads: bound lazily, each read's process (a fork of the waiting
// reader) would look up again every function its read calls first and
// write it into a copy of the page that holds it, all within the read.
char const readingLaunchBindNow[] = "LD_BIND_NOW=1";

// Moves a descriptor to 4 or above, so that placing it at 2 or 3 in the child
// never overwrites another of the child's descriptors, nor duplicates onto
// itself (which would keep close-on-exec set). -1 when it failed.
int readingLaunchAbove(int fd)
{
    if (fd < 0 || fd >= 4)
        return fd;
    int const moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 4);
    ::close(fd);
    return moved;
}

void readingLaunchLog(QByteArray const& line)
{
    if (Logging::hasSinks()) {
        Logging::_gLog(LOG_WARNING, QStringLiteral("Reading process: %1").arg(QString::fromLocal8Bit(line)));
        return;
    }
    // Without a log (the tests), the program's own standard error.
    QByteArray const text = "quorvel_reader: " + line + '\n';
    (void)!::write(2, text.constData(), size_t(text.size()));
}

// Drains the readers' standard error line by line into the log, until the
// program ends.
void readingLaunchDrain(int fd)
{
    QByteArray pending;
    qint64 logged = 0;
    char buffer[4096];
    for (;;) {
        ssize_t const got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        if (logged > readingLaunchDiagnosticsBytes)
            continue;
        pending.append(buffer, int(got));
        int newline;
        while ((newline = pending.indexOf('\n')) >= 0 || pending.size() >= int(sizeof buffer)) {
            int const length = newline >= 0 ? newline : pending.size();
            logged += length + 1;
            readingLaunchLog(pending.left(length));
            pending.remove(0, newline >= 0 ? length + 1 : length);
            if (logged > readingLaunchDiagnosticsBytes) {
                readingLaunchLog("further diagnostics of the reading processes are left out");
                pending.clear();
                break;
            }
        }
    }
}

// The write end of the pipe the readers share as their standard error; -1
// when none could be made. Called under ReadingProcess's lock.
int readingLaunchDiagnostics()
{
    static int writeEnd = -1;
    if (writeEnd >= 0)
        return writeEnd;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // A reader that writes faster than the log takes loses the rest rather
    // than wait for the program.
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    ends[1] = readingLaunchAbove(ends[1]);
    if (ends[1] < 0) {
        ::close(ends[0]);
        return -1;
    }
    std::thread(readingLaunchDrain, ends[0]).detach();
    writeEnd = ends[1];
    return writeEnd;
}

// The environment a reading process is given, from this process's: each
// "NAME=value" it keeps.
QList<QByteArray> readingLaunchEnvironment(char const* const* from)
{
    QList<QByteArray> kept;
    for (; from && *from; ++from) {
        QByteArray const entry(*from);
        int const equals = entry.indexOf('=');
        if (equals <= 0)
            continue;
        QByteArray const name = entry.left(equals);
        bool keep = false;
        for (char const* const wanted : readingLaunchKeptNames)
            keep = keep || name == wanted;
        for (char const* const prefix : readingLaunchKeptPrefixes)
            keep = keep || name.startsWith(prefix);
        if (keep)
            kept.append(entry);
    }
    return kept;
}

} // namespace

bool ReadingLaunch::start(QByteArray const& program, int connection, pid_t& pid, QString& detail)
{
    int const diagnostics = readingLaunchDiagnostics();
    int const end = ::fcntl(connection, F_DUPFD_CLOEXEC, 4);
    if (end < 0) {
        detail = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Without the pipe its diagnostics are lost, not its read.
    if (diagnostics >= 0)
        posix_spawn_file_actions_adddup2(&actions, diagnostics, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, end, 3);
    // Whatever another part of the program, or a library, opened without
    // close-on-exec stays behind.
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A launcher may have left signals ignored or blocked (SIGXCPU ignored
    // lets a read run past its processor time): the reader starts with none.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A session of its own, with no controlling terminal: what a reader
    // writes to a terminal never reaches the user's shell. It leads its
    // process group, which the program ends as one.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

    QList<QByteArray> kept = readingLaunchEnvironment(environ);
    kept.append(readingLaunchBindNow);
    std::vector<char*> variables;
    for (QByteArray const& entry : kept)
        variables.push_back(const_cast<char*>(entry.constData()));
    variables.push_back(nullptr);
    QByteArray path = program;
    char serve[] = "--serve";
    char* const arguments[] = {path.data(), serve, nullptr};
    int const error = ::posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, variables.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(end);
    if (error != 0) {
        detail = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(program),
                                              QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    return true;
}
