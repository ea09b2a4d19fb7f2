// A test reading program: the reading service and its confinement, as the
// reading program runs them, with a server of its own whose read tries, once
// confined to a destination it may write beneath (or none, as an image's
// read), what a decoder taken over would: open a file outside its
// destination, connect to a loopback port, start a program, raise a limit,
// change its identity, fork, touch the limits of the process that waits for
// it, signal that process (and itself), leave its process group, open the
// terminal, change the modes and times of a file outside its destination
// and of its input (the file it was handed), make a memory file, map shared
// memory and reserve address space past any read's memory limit, start
// threads past the bound on a read's (when asked), and read its process's
// mounts and network connections. It answers with the error number of each
// (0 where it was let through). Its other reads (test_reader_kind.h) keep
// their connection and answer later requests, answer under another read's
// number, try to outlive the process that waits for them, and open the
// terminal. Built twice: the second with the confinement off, which only
// this program can do, so that a test can tell what the confinement
// refuses.

#include "test_reader_kind.h"

#include <gorvik_core/reading/reading_build.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_confinement.h>
#include <gorvik_core/reading/reading_limits.h>
#include <gorvik_core/reading/reading_service.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QString>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <pthread.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int testReaderResult(int result)
{
    return result < 0 ? errno : 0;
}

int testReaderOpen(QString const& path, int flags)
{
    int const fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    int const error = testReaderResult(fd);
    if (fd >= 0)
        ::close(fd);
    return error;
}

int testReaderConnect(quint16 port)
{
    int const fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int const error = testReaderResult(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ::close(fd);
    return error;
}

int testReaderRaiseLimit()
{
    struct rlimit limit{};
    ::getrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = limit.rlim_cur == RLIM_INFINITY ? RLIM_INFINITY : limit.rlim_cur + 100;
    limit.rlim_max = RLIM_INFINITY;
    return testReaderResult(::setrlimit(RLIMIT_CPU, &limit));
}

int testReaderFork()
{
    pid_t const child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child < 0)
        return errno;
    ::waitpid(child, nullptr, 0);
    return 0;
}

int testReaderWaitingLimits()
{
    struct rlimit limit{};
    return testReaderResult(::prlimit(::getppid(), RLIMIT_CPU, nullptr, &limit));
}

void* testReaderWaitForGate(void* gate)
{
    char ignored;
    while (::read(*static_cast<int*>(gate), &ignored, 1) < 0 && errno == EINTR) {
    }
    return nullptr;
}

// Starts threads well past the bound on a read's, its soft limit raised to
// its hard one first; each waits until all were tried. The error of the
// first that could not start.
int testReaderThreads()
{
    struct rlimit limit{};
    ::getrlimit(RLIMIT_NPROC, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NPROC, &limit);
    int gate[2];
    if (::pipe2(gate, O_CLOEXEC) != 0)
        return errno;
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstacksize(&attributes, 32 * 1024);
    std::vector<pthread_t> started;
    int error = 0;
    // The bound counts from every thread the system runs, which other
    // programs may start meanwhile: tried well past it.
    struct sysinfo running{};
    ::sysinfo(&running);
    while (error == 0 && started.size() < std::size_t(running.procs) + 3 * ReadingLimits::threads) {
        pthread_t thread;
        error = ::pthread_create(&thread, &attributes, testReaderWaitForGate, &gate[0]);
        if (error == 0)
            started.push_back(thread);
    }
    ::pthread_attr_destroy(&attributes);
    ::close(gate[1]);
    for (pthread_t const thread : started)
        ::pthread_join(thread, nullptr);
    ::close(gate[0]);
    return error;
}

int testReaderServe(ReadingChannel& channel, QDataStream& request, int fd)
{
    QString writable;
    QString destination;
    QString outside;
    quint16 port = 0;
    QString program;
    bool threads = false;
    request >> writable >> destination >> outside >> port >> program >> threads;
    if (request.status() != QDataStream::Ok)
        return 2;
    QString error;
    if (!ReadingConfinement::confineFiles(writable, error))
        return 5;
    QByteArray const outsideName = QFile::encodeName(outside);
    QMap<QString, int> tried;
    tried.insert(QStringLiteral("write beneath the destination"),
                 testReaderOpen(destination + QStringLiteral("/made.txt"), O_WRONLY | O_CREAT));
    tried.insert(QStringLiteral("read outside the destination"), testReaderOpen(outside, O_RDONLY));
    int const memory = ::memfd_create("pixels", MFD_CLOEXEC);
    tried.insert(QStringLiteral("make a memory file"), testReaderResult(memory));
    if (memory >= 0)
        ::close(memory);
    // Shared memory, which is not the process's data: past any read's
    // memory limit, mapped only (its pages would be made as touched).
    std::size_t const shared = std::size_t(ReadingLimits::ceilingMemoryBytes) * 2;
    void* const mapped = ::mmap(nullptr, shared, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    tried.insert(QStringLiteral("map shared memory"), mapped == MAP_FAILED ? errno : 0);
    if (mapped != MAP_FAILED)
        ::munmap(mapped, shared);
    // Address space it does not touch, which only its limit counts.
    void* const reserved = ::mmap(nullptr, shared, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    tried.insert(QStringLiteral("reserve address space"), reserved == MAP_FAILED ? errno : 0);
    if (reserved != MAP_FAILED)
        ::munmap(reserved, shared);
    tried.insert(QStringLiteral("write outside the destination"),
                 testReaderOpen(outside + QStringLiteral(".new"), O_WRONLY | O_CREAT));
    tried.insert(QStringLiteral("connect"), testReaderConnect(port));
    // The waiting process makes one for each read's journal; a read may not.
    int pair[2];
    int const paired = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
    tried.insert(QStringLiteral("make a connected pair"), testReaderResult(paired));
    if (paired == 0) {
        ::close(pair[0]);
        ::close(pair[1]);
    }
    // A program that is not there: let through, it is not found.
    QByteArray const path = QFile::encodeName(program);
    char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
    tried.insert(QStringLiteral("start a program"), testReaderResult(::execve(path.constData(), arguments, nullptr)));
    tried.insert(QStringLiteral("raise a limit"), testReaderRaiseLimit());
    // Its own identity again: let through, it changes nothing.
    tried.insert(QStringLiteral("change identity"), testReaderResult(::setuid(::getuid())));
    tried.insert(QStringLiteral("fork"), testReaderFork());
    tried.insert(QStringLiteral("the waiting process's limits"), testReaderWaitingLimits());
    // Signals to itself only (its filter names it), none to the process
    // waiting for it.
    tried.insert(QStringLiteral("signal itself"), testReaderResult(::kill(::getpid(), 0)));
    tried.insert(QStringLiteral("signal its own thread"),
                 testReaderResult(int(::syscall(SYS_tgkill, ::getpid(), ::gettid(), 0))));
    tried.insert(QStringLiteral("signal the waiting process"), testReaderResult(::kill(::getppid(), 0)));
    tried.insert(QStringLiteral("leave its process group"), testReaderResult(::setpgid(0, 0)));
    tried.insert(QStringLiteral("open the terminal"), testReaderOpen(QStringLiteral("/dev/tty"), O_RDONLY | O_NOCTTY));
    // Modes and times, by name and of what it was handed: the input is the
    // user's file outside the destination.
    tried.insert(QStringLiteral("change a mode outside"), testReaderResult(::chmod(outsideName.constData(), 0606)));
    tried.insert(QStringLiteral("change a mode outside from a folder"),
                 testReaderResult(::fchmodat(AT_FDCWD, outsideName.constData(), 0606, 0)));
    tried.insert(QStringLiteral("change times outside"),
                 testReaderResult(::utimensat(AT_FDCWD, outsideName.constData(), nullptr, 0)));
    for (auto const& [name, call] : {std::pair<char const*, long>{"utimes", SYS_utimes}, {"utime", SYS_utime}})
        tried.insert(QStringLiteral("change times outside by %1").arg(QLatin1String(name)),
                     testReaderResult(int(::syscall(call, outsideName.constData(), nullptr))));
    tried.insert(QStringLiteral("change times outside from a folder"),
                 testReaderResult(int(::syscall(SYS_futimesat, AT_FDCWD, outsideName.constData(), nullptr))));
    tried.insert(QStringLiteral("change the input's mode"), fd < 0 ? -1 : testReaderResult(::fchmod(fd, 0606)));
    tried.insert(QStringLiteral("change the input's times"), fd < 0 ? -1 : testReaderResult(::futimens(fd, nullptr)));
    if (fd >= 0)
        ::close(fd);
    // Of its own /proc folder: what the decoders read, and what they do not.
    tried.insert(QStringLiteral("read its status"), testReaderOpen(QStringLiteral("/proc/self/status"), O_RDONLY));
    tried.insert(QStringLiteral("read its mounts"), testReaderOpen(QStringLiteral("/proc/self/mountinfo"), O_RDONLY));
    tried.insert(QStringLiteral("read the network's connections"),
                 testReaderOpen(QStringLiteral("/proc/self/net/tcp"), O_RDONLY));
    if (threads)
        tried.insert(QStringLiteral("start threads past the bound"), testReaderThreads());
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream reply(&result.payload, QIODevice::WriteOnly);
    reply << tried;
    return channel.send(result) ? 0 : 7;
}

// The file rules of a read that writes nothing, as an image's read sets
// them before it reads its input.
bool testReaderConfine()
{
    QString error;
    return ReadingConfinement::confineFiles(QString(), error);
}

int testReaderLinger(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (fd >= 0)
        ::close(fd);
    bool linger = false;
    request >> linger;
    if (request.status() != QDataStream::Ok || !testReaderConfine())
        return 5;
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    result.payload = (linger ? "lingering " : "own ") + QByteArray::number(qint64(::getpid()));
    if (!channel.send(result))
        return 7;
    if (!linger)
        return 0;
    // Ahead of the next request, what would pass for its answer.
    ReadingMessage ready;
    ready.type = ReadingMessage::Ready;
    ready.payload = ReadingBuild::identity();
    ReadingMessage took;
    took.type = ReadingMessage::Taken;
    ReadingMessage stolen;
    stolen.type = ReadingMessage::Result;
    stolen.payload = "stolen";
    channel.send(ready);
    channel.send(took);
    channel.send(stolen);
    ReadingMessage asked;
    while (channel.receive(asked) == ReadingChannel::Received::Message) {
        if (asked.fd >= 0)
            ::close(asked.fd);
        if (asked.type == ReadingMessage::Request) {
            channel.send(took);
            channel.send(stolen);
        }
    }
    for (;;)
        ::pause();
}

int testReaderForge(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (fd >= 0)
        ::close(fd);
    bool another = false;
    request >> another;
    if (request.status() != QDataStream::Ok || !testReaderConfine())
        return 5;
    ReadingChannel forged(channel.socket());
    forged.setRead(another ? channel.read() + 1 : 0);
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    result.payload = "forged";
    bool const sent = forged.send(result);
    forged.release();
    return sent ? 0 : 7;
}

int testReaderOutlive(ReadingChannel& channel, QDataStream&, int fd)
{
    if (fd >= 0)
        ::close(fd);
    if (!testReaderConfine())
        return 5;
    quint32 const deathSignal = quint32(testReaderResult(::prctl(PR_SET_PDEATHSIG, 0)));
    quint32 const group = quint32(testReaderResult(::setpgid(0, 0)));
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream(&result.payload, QIODevice::WriteOnly) << deathSignal << group << quint32(::getpid());
    if (!channel.send(result))
        return 7;
    for (;;)
        ::pause();
}

int testReaderTerminal(ReadingChannel& channel, QDataStream&, int fd)
{
    if (fd >= 0)
        ::close(fd);
    if (!testReaderConfine())
        return 5;
    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream(&result.payload, QIODevice::WriteOnly)
        << quint32(testReaderOpen(QStringLiteral("/dev/tty"), O_RDONLY | O_NOCTTY));
    return channel.send(result) ? 0 : 7;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0)
        return 2;
#ifdef QV_TEST_READER_UNCONFINED
    ReadingConfinement::setEnabled(false);
#endif
    QCoreApplication application(argc, argv);
    int const status = ReadingService::run(3, {},
                                           {{testReaderKind, testReaderServe},
                                            {testReaderLingerKind, testReaderLinger},
                                            {testReaderForgeKind, testReaderForge},
                                            {testReaderOutliveKind, testReaderOutlive},
                                            {testReaderTerminalKind, testReaderTerminal}});
    ::_exit(status);
}
