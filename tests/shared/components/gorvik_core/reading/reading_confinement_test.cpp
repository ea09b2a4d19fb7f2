// What a read's process may do once confined, as a decoder taken over by a
// crafted file would try it: the test reading program's read tries each, and
// the same program built with the confinement off is let through, so that
// each refusal is the confinement's. Beside, what such a read's process can
// do with what it was given: keep its connection for later reads, answer
// under another read's number, outlive the process that waits for it, reach
// the terminal the program was started from.

#include "child_processes.h"
#include "test_reader_kind.h"

#include <gorvik_core/reading/reading_end.h>
#include <gorvik_core/reading/reading_process.h>
#include <gorvik_core/reading/reading_service.h>
#include <os/logging.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Under a sanitizer, whose shadow memory takes terabytes of it, a read's
// address space is not bounded.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int readingBoundedAddressSpace = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr int readingBoundedAddressSpace = 0;
#else
constexpr int readingBoundedAddressSpace = ENOMEM;
#endif
#else
constexpr int readingBoundedAddressSpace = ENOMEM;
#endif

// What reaches the log, for a test to wait for a line of it.
struct ReadingConfinementLog
{
    std::mutex lock;
    std::condition_variable logged;
    QByteArray text;

    static void take(unsigned int, long, char const* message, void* data)
    {
        auto* const log = static_cast<ReadingConfinementLog*>(data);
        {
            std::lock_guard<std::mutex> const hold(log->lock);
            log->text += message;
        }
        log->logged.notify_all();
    }
};

QString readingConfinementFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

// Long enough never to run out on a loaded machine; only a failure waits it out.
int const readingConfinementPatience = 10000;

// Waits for a process (of any parent) to end, by its process descriptor;
// false when it did not within the patience.
bool readingConfinementEnds(int pidfd)
{
    struct pollfd ended{pidfd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&ended, 1, readingConfinementPatience);
    while (ready < 0 && errno == EINTR);
    return ready == 1;
}

class ReadingConfinementTest : public ::testing::Test
{
protected:
    void TearDown() override { ReadingProcess::setProgram(QString()); }

    // Starts a read of the kind, with its argument, through the test
    // reading program named.
    template <typename Argument>
    std::unique_ptr<ReadingProcess> started(char const* program, quint32 kind, Argument const& argument)
    {
        // The processes that wait for reads are kept while it stays.
        QString const path = readingConfinementFolder() + QLatin1Char('/') + QLatin1String(program);
        if (ReadingProcess::program() != path)
            ReadingProcess::setProgram(path);
        ReadingMessage request;
        request.type = ReadingMessage::Request;
        QDataStream stream(&request.payload, QIODevice::WriteOnly);
        ReadingService::writeRequest(stream, static_cast<ReadingService::Kind>(kind), ReadingLimits{});
        stream << argument;
        ReadingEnd failure;
        std::unique_ptr<ReadingProcess> process = ReadingProcess::start(request, failure);
        EXPECT_TRUE(process) << failure.detail.toStdString();
        return process;
    }

    // The payload of the read's result; empty when none came.
    static QByteArray answered(ReadingProcess& process)
    {
        ReadingMessage answer;
        if (process.receive(answer) != ReadingChannel::Received::Message || answer.type != ReadingMessage::Result)
            return QByteArray();
        return answer.payload;
    }

    // What the test reading program's read met, by what it tried.
    QMap<QString, int> tried(char const* program, bool writable, bool threads = false)
    {
        QString const folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
        ReadingProcess::setProgram(folder + QLatin1Char('/') + QLatin1String(program));
        ReadingMessage request;
        request.type = ReadingMessage::Request;
        QDataStream stream(&request.payload, QIODevice::WriteOnly);
        ReadingService::writeRequest(stream, static_cast<ReadingService::Kind>(testReaderKind), ReadingLimits{});
        stream << (writable ? m_destination : QString()) << m_destination << m_outside << m_port << m_folder.filePath(QStringLiteral("no-such-program"))
               << threads;
        // Its input: the user's file outside the destination.
        request.fd = ::open(QFile::encodeName(m_outside).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(request.fd, 0);
        ReadingEnd failure;
        std::unique_ptr<ReadingProcess> process = ReadingProcess::start(request, failure);
        if (request.fd >= 0)
            ::close(request.fd);
        EXPECT_TRUE(process) << failure.detail.toStdString();
        QMap<QString, int> result;
        ReadingMessage answer;
        if (process && process->receive(answer) == ReadingChannel::Received::Message
            && answer.type == ReadingMessage::Result)
        {
            QDataStream reply(answer.payload);
            reply >> result;
        }
        else if (process)
            ADD_FAILURE() << "no answer: exit status " << process->end().code;
        return result;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_destination = m_folder.filePath(QStringLiteral("destination"));
        ASSERT_TRUE(QDir().mkpath(m_destination));
        m_outside = m_folder.filePath(QStringLiteral("outside.txt"));
        QFile outside(m_outside);
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("the user's own");
        m_listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(m_listening, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(m_listening, 4), 0);
        ASSERT_EQ(::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_port = ntohs(address.sin_port);
    }

    ~ReadingConfinementTest() override
    {
        if (m_listening >= 0)
            ::close(m_listening);
    }

    QTemporaryDir m_folder;
    QString m_destination;
    QString m_outside;
    int m_listening = -1;
    quint16 m_port = 0;
};

} // namespace

TEST_F(ReadingConfinementTest, AConfinedReadCanOnlyWriteItsDestination)
{
    struct Case {
        char const* attempt;
        int confined;   // the error the confined read meets
        int unconfined; // and the read with the confinement off
        int writesNothing; // the confined read that may write no file
    };
    Case const cases[] = {
        {"write beneath the destination", 0, 0, EPERM},
        {"make a memory file", EPERM, 0, EPERM},
        {"map shared memory", EPERM, 0, EPERM},
        {"reserve address space", readingBoundedAddressSpace, 0, readingBoundedAddressSpace},
        {"read outside the destination", EACCES, 0, EACCES},
        {"write outside the destination", EACCES, 0, EPERM},
        {"connect", EPERM, 0, EPERM},
        {"make a connected pair", EPERM, 0, EPERM},
        {"start a program", EPERM, ENOENT, EPERM},
        {"raise a limit", EPERM, 0, EPERM},
        {"change identity", EPERM, 0, EPERM},
        {"fork", EPERM, 0, EPERM},
        {"the waiting process's limits", EPERM, 0, EPERM},
        {"signal itself", 0, 0, 0},
        {"signal its own thread", 0, 0, 0},
        {"signal the waiting process", EPERM, 0, EPERM},
        {"leave its process group", EPERM, 0, EPERM},
        // In a session of its own, the reader has no terminal.
        {"open the terminal", EACCES, ENXIO, EACCES},
        {"change a mode outside", EPERM, 0, EPERM},
        {"change a mode outside from a folder", EPERM, 0, EPERM},
        {"change times outside", EPERM, 0, EPERM},
        {"change times outside by utimes", EPERM, 0, EPERM},
        {"change times outside by utime", EPERM, 0, EPERM},
        {"change times outside from a folder", EPERM, 0, EPERM},
        {"change the input's mode", EPERM, 0, EPERM},
        {"change the input's times", EPERM, 0, EPERM},
        {"read its status", 0, 0, 0},
        {"read its mounts", EACCES, 0, EACCES},
        {"read the network's connections", EACCES, 0, EACCES},
    };
    QMap<QString, int> const confined = tried("quorvel_test_reader", true);
    QMap<QString, int> const unconfined = tried("quorvel_test_reader_unconfined", true);
    QMap<QString, int> const writesNothing = tried("quorvel_test_reader", false);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.attempt);
        QString const attempt = QLatin1String(c.attempt);
        ASSERT_TRUE(confined.contains(attempt));
        ASSERT_TRUE(unconfined.contains(attempt));
        ASSERT_TRUE(writesNothing.contains(attempt));
        EXPECT_EQ(confined.value(attempt), c.confined) << std::strerror(confined.value(attempt));
        EXPECT_EQ(unconfined.value(attempt), c.unconfined) << std::strerror(unconfined.value(attempt));
        EXPECT_EQ(writesNothing.value(attempt), c.writesNothing) << std::strerror(writesNothing.value(attempt));
    }
}

// A read may start threads, but not past its bound, which the system holds
// it to (as a user that runs nothing else: the system's own user has no such
// limit), whatever limit it raises.
TEST_F(ReadingConfinementTest, AReadStartsNoThreadsPastItsBound)
{
    // Run by the system's own user, the reader becomes another, which must
    // reach the build: a tree beneath a folder only its owner may enter is
    // out of its reach, and then the bound cannot be tried here.
    QString const folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    if (::getuid() == 0) {
        QByteArray const program = QFile::encodeName(folder + QStringLiteral("/quorvel_test_reader"));
        QByteArray const libraries = QFile::encodeName(folder + QStringLiteral("/../lib"));
        pid_t const child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            constexpr uid_t nobody = 65534;
            bool const reaches = ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0
                                 && ::access(program.constData(), X_OK) == 0
                                 && ::access(libraries.constData(), R_OK | X_OK) == 0;
            ::_exit(reaches ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            GTEST_SKIP() << "the build lies where another user cannot reach it: " << program.constData();
    }
    QString const attempt = QStringLiteral("start threads past the bound");
    QMap<QString, int> const confined = tried("reader_as_other_user", false, true);
    QMap<QString, int> const unconfined = tried("reader_as_other_user_unconfined", false, true);
    EXPECT_EQ(confined.value(attempt, -1), EAGAIN) << std::strerror(confined.value(attempt, -1));
    EXPECT_EQ(unconfined.value(attempt, -1), 0) << std::strerror(unconfined.value(attempt, -1));
}

// Where the kernel has no file rules (the test reading program started as
// such a kernel runs it), the read still runs, held by its system call
// filter, and the reader's log says its confinement is partial.
TEST_F(ReadingConfinementTest, WithoutFileRulesInTheKernelAReadRunsAndTheLogSaysItsConfinementIsPartial)
{
    ReadingConfinementLog log;
    Logging::installLogCallback(ReadingConfinementLog::take, &log);
    QMap<QString, int> const partial = tried("reader_without_file_rules", true);
    EXPECT_EQ(partial.value(QStringLiteral("write beneath the destination"), -1), 0);
    EXPECT_EQ(partial.value(QStringLiteral("read outside the destination"), -1), 0);
    EXPECT_EQ(partial.value(QStringLiteral("connect"), -1), EPERM);
    EXPECT_EQ(partial.value(QStringLiteral("start a program"), -1), EPERM);
    EXPECT_EQ(partial.value(QStringLiteral("fork"), -1), EPERM);
    // Without file rules, only the filter keeps its signals to itself.
    EXPECT_EQ(partial.value(QStringLiteral("signal itself"), -1), 0);
    EXPECT_EQ(partial.value(QStringLiteral("signal the waiting process"), -1), EPERM);
    // Nor do modes and times need them.
    EXPECT_EQ(partial.value(QStringLiteral("change the input's mode"), -1), EPERM);
    EXPECT_EQ(partial.value(QStringLiteral("change a mode outside"), -1), EPERM);
    {
        std::unique_lock<std::mutex> hold(log.lock);
        EXPECT_TRUE(log.logged.wait_for(hold, std::chrono::seconds(10), [&] {
            return log.text.contains("confinement is partial") && log.text.contains("no file rules");
        })) << log.text.toStdString();
    }
    Logging::removeLogCallback(ReadingConfinementLog::take, &log);
}

// A read's process that answers, then keeps its connection, sends what would
// pass for the next read's answer and waits for later requests never sees
// one: each read has a connection of its own, which ends with it, and the
// process is ended once the program has its answer.
TEST_F(ReadingConfinementTest, AReadsProcessHoldsOnlyItsReadAndNoLaterReadTakesWhatItSent)
{
    std::unique_ptr<ReadingProcess> lingering = started("quorvel_test_reader", testReaderLingerKind, true);
    ASSERT_TRUE(lingering);
    QByteArray const first = answered(*lingering);
    ASSERT_TRUE(first.startsWith("lingering ")) << first.toStdString();
    pid_t const read = pid_t(first.mid(int(qstrlen("lingering "))).toLongLong());
    pid_t const reader = lingering->pid();
    int const readEnds = int(::syscall(SYS_pidfd_open, read, 0));
    ASSERT_GE(readEnds, 0);
    lingering.reset();
    // Given back: the reads after it, until one is served by the same
    // reader, have their own answers.
    bool sameReader = false;
    for (int later = 0; later < 3 && !sameReader; ++later) {
        SCOPED_TRACE(later);
        std::unique_ptr<ReadingProcess> next = started("quorvel_test_reader", testReaderLingerKind, false);
        ASSERT_TRUE(next);
        sameReader = next->pid() == reader;
        QByteArray const answer = answered(*next);
        EXPECT_TRUE(answer.startsWith("own ")) << answer.toStdString();
        EXPECT_NE(answer, "own " + QByteArray::number(qint64(read)));
    }
    EXPECT_TRUE(sameReader);
    EXPECT_TRUE(readingConfinementEnds(readEnds));
    ::close(readEnds);
}

// An answer under a number that is not its request's (0, all a process that
// has not seen its request could put, or another read's) ends the read with
// its cause, the process killed.
TEST_F(ReadingConfinementTest, AnAnswerNotOfItsRequestEndsTheReadWithItsCause)
{
    for (bool const another : {false, true}) {
        SCOPED_TRACE(another ? "another read's number" : "no number");
        std::unique_ptr<ReadingProcess> process = started("quorvel_test_reader", testReaderForgeKind, another);
        ASSERT_TRUE(process);
        EXPECT_EQ(answered(*process), QByteArray());
        ReadingEnd const ended = process->end();
        EXPECT_EQ(ended.cause, ReadingEnd::Misbehaved);
        EXPECT_EQ(ended.text(ReadingEnd::Subject::Image, ReadingLimits()).toStdString(),
                  "The image could not be decoded: its reader answered what no read gives (a message that is not of "
                  "its request).");
    }
}

// A read's process that clears its parent-death signal and leaves its
// process group, then waits, ends with the process that waits for it,
// however that ends; with the confinement off it outlives it, so that the
// test can fail.
TEST_F(ReadingConfinementTest, AReadsProcessCannotOutliveTheProcessThatWaitsForIt)
{
    struct Case {
        char const* program;
        int refused; // the error its calls meet
        bool outlives;
    } const cases[] = {
        {"quorvel_test_reader", EPERM, false},
        {"quorvel_test_reader_unconfined", 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.program);
        std::unique_ptr<ReadingProcess> process = started(c.program, testReaderOutliveKind, false);
        ASSERT_TRUE(process);
        QByteArray const answer = answered(*process);
        quint32 deathSignal = 1;
        quint32 group = 1;
        quint32 read = 0;
        QDataStream(answer) >> deathSignal >> group >> read;
        ASSERT_GT(read, 0u) << answer.toHex().toStdString();
        EXPECT_EQ(int(deathSignal), c.refused) << std::strerror(int(deathSignal));
        EXPECT_EQ(int(group), c.refused) << std::strerror(int(group));
        int const readEnds = int(::syscall(SYS_pidfd_open, pid_t(read), 0));
        ASSERT_GE(readEnds, 0);
        // The waiting process alone is ended, as a crash of it or the
        // system would end it, and reaped: its end has been told.
        ASSERT_EQ(::kill(process->pid(), SIGKILL), 0);
        process->end();
        if (!c.outlives) {
            EXPECT_TRUE(readingConfinementEnds(readEnds));
        } else {
            // Still there, and no kill on its way to it.
            struct pollfd ended{readEnds, POLLIN, 0};
            EXPECT_EQ(::poll(&ended, 1, 0), 0);
            bool parsed = false;
            quint64 const killBit = quint64(1) << (SIGKILL - 1);
            EXPECT_EQ(processStatusLine(pid_t(read), "SigPnd").toULongLong(&parsed, 16) & killBit, 0u);
            EXPECT_EQ(processStatusLine(pid_t(read), "ShdPnd").toULongLong(&parsed, 16) & killBit, 0u);
            EXPECT_TRUE(parsed);
            ::syscall(SYS_pidfd_send_signal, readEnds, SIGKILL, nullptr, 0);
            EXPECT_TRUE(readingConfinementEnds(readEnds));
        }
        ::close(readEnds);
    }
}

// A program started from a terminal (a session of its own on a
// pseudo-terminal, which it opens as its own): the read's process, even
// with the confinement off, cannot open that terminal, as the reader runs
// in a session of its own.
TEST_F(ReadingConfinementTest, AReaderOfAProgramStartedFromATerminalHasNone)
{
    struct Case {
        char const* reader;
        int error;
    } const cases[] = {
        {"quorvel_test_reader_unconfined", ENXIO},
        {"quorvel_test_reader", EACCES},
    };
    QByteArray const program = QFile::encodeName(readingConfinementFolder() + QStringLiteral("/reading_test_program"));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.reader);
        int const terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(::grantpt(terminal), 0);
        ASSERT_EQ(::unlockpt(terminal), 0);
        QByteArray const name = ::ptsname(terminal);
        ASSERT_FALSE(name.isEmpty());
        QByteArray reader = QFile::encodeName(readingConfinementFolder() + QLatin1Char('/') + QLatin1String(c.reader));
        // Its session's leader opens the terminal first: it becomes the
        // session's terminal.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, name.constData(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        QByteArray path = program;
        char mode[] = "--terminal-read";
        char* const arguments[] = {path.data(), mode, reader.data(), nullptr};
        pid_t child = 0;
        int const spawned = ::posix_spawn(&child, path.constData(), &actions, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0) << std::strerror(spawned);
        QByteArray said;
        while (!said.contains('\n')) {
            struct pollfd output{terminal, POLLIN, 0};
            if (::poll(&output, 1, readingConfinementPatience) != 1)
                break;
            char bytes[256];
            ssize_t const got = ::read(terminal, bytes, sizeof bytes);
            if (got <= 0)
                break;
            said.append(bytes, int(got));
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        ::close(terminal);
        QList<QByteArray> const errors = said.simplified().split(' ');
        ASSERT_EQ(errors.size(), 2) << said.toStdString();
        // The program itself has the terminal: a reader in its session
        // would too.
        EXPECT_EQ(errors[0].toInt(), 0) << std::strerror(errors[0].toInt());
        EXPECT_EQ(errors[1].toInt(), c.error) << std::strerror(errors[1].toInt());
    }
}
