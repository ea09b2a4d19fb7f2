// A test reading program: the reading service and its confinement, as the
// reading program runs them, with a server of its own whose read tries, once
// confined to a destination it may write beneath (or none, as an image's
// read), what a decoder taken over would: open a file outside its
// destination, connect to a loopback port, start a program, raise a limit,
// change its identity, fork, touch the limits of the process that waits for
// it, signal that process (and itself), leave its process group, open the
// terminal. It answers with the error number of each (0 where it was let
// through). Its other reads (test_reader_kind.h) keep their connection and
// answer later requests, answer under another read's number, try to
// outlive the process that waits for them, and open the terminal. Built
// twice: the second with the confinement off, which only this program can
// do, so that a test can tell what the confinement refuses.

#include "test_reader_kind.h"

#include <gorvik_core/reading/reading_build.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_confinement.h>
#include <gorvik_core/reading/reading_service.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QString>

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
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

int testReaderServe(ReadingChannel& channel, QDataStream& request, int fd)
{
    if (fd >= 0)
        ::close(fd);
    QString writable;
    QString destination;
    QString outside;
    quint16 port = 0;
    QString program;
    request >> writable >> destination >> outside >> port >> program;
    if (request.status() != QDataStream::Ok)
        return 2;
    QString error;
    if (!ReadingConfinement::confineFiles(writable, error))
        return 5;
    QMap<QString, int> tried;
    tried.insert(QStringLiteral("write beneath the destination"),
                 testReaderOpen(destination + QStringLiteral("/made.txt"), O_WRONLY | O_CREAT));
    tried.insert(QStringLiteral("read outside the destination"), testReaderOpen(outside, O_RDONLY));
    int const memory = ::memfd_create("pixels", MFD_CLOEXEC);
    tried.insert(QStringLiteral("make a memory file"), testReaderResult(memory));
    if (memory >= 0)
        ::close(memory);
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
