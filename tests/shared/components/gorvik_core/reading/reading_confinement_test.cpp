// What a read's process may do once confined, as a decoder taken over by a
// crafted file would try it: the test reading program's read tries each, and
// the same program built with the confinement off is let through, so that
// each refusal is the confinement's.

#include "test_reader_kind.h"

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
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

class ReadingConfinementTest : public ::testing::Test
{
protected:
    void TearDown() override { ReadingProcess::setProgram(QString()); }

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
