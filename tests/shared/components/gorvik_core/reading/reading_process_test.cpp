// What a reading process inherits of the program (descriptors, environment,
// signals), how many run at once, that ended ones are reaped at once, and
// that the running program finds the reading program of its own build.

#include "child_processes.h"
#include "reading_test_kinds.h"

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/reading/reading_build.h>
#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_launch.h>
#include <gorvik_core/reading/reading_process.h>
#include <gorvik_core/reading/reading_service.h>
#include <gorvik_core/window_thread_reads.h>
#include <os/logging.h>
#include <os/socket.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

unsigned int const readingTestLoopback = 0x7F000001u;
// Long enough never to run out on a loaded machine; only a failure waits it out.
int const readingTestPatience = 10000;

QString readingTestFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString readingTestProgram()
{
    return readingTestFolder() + QStringLiteral("/reading_test_program");
}

// This process's children, whatever their state: pid and the state letter.
QMap<pid_t, char> readingTestChildren()
{
    QMap<pid_t, char> states;
    QMap<pid_t, ChildProcess> const children = childProcesses();
    for (auto it = children.cbegin(); it != children.cend(); ++it)
        states.insert(it.key(), it.value().state);
    return states;
}

// Each descriptor of a process and what it names.
QMap<int, QString> readingTestDescriptors(pid_t pid)
{
    QMap<int, QString> descriptors;
    QByteArray const folder = QByteArray("/proc/") + QByteArray::number(pid) + "/fd";
    DIR* const listing = ::opendir(folder.constData());
    if (!listing)
        return descriptors;
    while (struct dirent const* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[4096] = {};
        QByteArray const link = folder + '/' + entry->d_name;
        if (::readlink(link.constData(), target, sizeof target - 1) > 0)
            descriptors.insert(QByteArray(entry->d_name).toInt(), QString::fromLocal8Bit(target));
    }
    ::closedir(listing);
    return descriptors;
}

// A request of one of the test reading program's kinds, with the argument
// its read takes.
template <typename Argument = quint32>
ReadingMessage readingTestRequest(quint32 kind, ReadingLimits const& limits = {}, Argument const& argument = {})
{
    ReadingMessage request;
    request.type = ReadingMessage::Request;
    QDataStream stream(&request.payload, QIODevice::WriteOnly);
    ReadingService::writeRequest(stream, static_cast<ReadingService::Kind>(kind), limits);
    stream << argument;
    return request;
}

// A process in the middle of a held read: it asked for its input.
std::unique_ptr<ReadingProcess> readingTestHeld(int fd = -1)
{
    ReadingMessage request = readingTestRequest(ReadingTestKinds::Hold);
    request.fd = fd;
    ReadingEnd failure;
    std::unique_ptr<ReadingProcess> process = ReadingProcess::start(request, failure);
    ReadingMessage asked;
    if (!process || process->receive(asked) != ReadingChannel::Received::Message
        || asked.type != ReadingMessage::NeedInput) {
        ADD_FAILURE() << "no held read: " << failure.detail.toStdString();
        return nullptr;
    }
    return process;
}

// Gives a held read its input and takes its answer.
bool readingTestRelease(ReadingProcess& process)
{
    ReadingMessage input;
    input.type = ReadingMessage::Input;
    ReadingMessage answer;
    return process.send(input) && process.receive(answer) == ReadingChannel::Received::Message
           && answer.type == ReadingMessage::Result && answer.payload == "held";
}

// Sets a variable of this process's environment for the scope.
class ReadingTestVariable
{
public:
    ReadingTestVariable(char const* name, char const* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~ReadingTestVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    char const* m_name;
    bool m_had;
    QByteArray m_old;
};

// Ignores a signal for the scope, as a launcher may leave it.
class ReadingTestIgnored
{
public:
    explicit ReadingTestIgnored(int signal) : m_signal(signal)
    {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(signal, &ignore, &m_old);
    }
    ~ReadingTestIgnored() { ::sigaction(m_signal, &m_old, nullptr); }

private:
    int m_signal;
    struct sigaction m_old{};
};

class ReadingProcessTest : public ::testing::Test
{
protected:
    void SetUp() override { ReadingProcess::setProgram(readingTestProgram()); }
    void TearDown() override { ReadingProcess::setProgram(QString()); }
};

} // namespace

TEST_F(ReadingProcessTest, AReaderHoldsOnlyItsConnectionAndWhatItsReadWasGiven)
{
    // The program holds a connection and a listening socket, and a
    // descriptor that some library opened without close-on-exec.
    Socket listening;
    ASSERT_TRUE(listening.create(1, Socket::ReuseAddress));
    ASSERT_TRUE(listening.bind(NetAddress(readingTestLoopback, 0), 0));
    ASSERT_TRUE(listening.listen(Socket::DefaultBacklog));
    NetAddress const address = listening.getAddress();
    Socket client;
    ASSERT_TRUE(client.create(1, Socket::NoOptions));
    ASSERT_EQ(client.connect(address), 1);
    NetAddress peer;
    Socket accepted = listening.accept(peer);
    ASSERT_TRUE(accepted.isValid());
    int const inheritable = ::dup(client.getSocketId());
    ASSERT_GE(inheritable, 0);
    int const given = ::memfd_create("given", MFD_CLOEXEC);
    ASSERT_GE(given, 0);

    std::unique_ptr<ReadingProcess> const process = readingTestHeld(given);
    ::close(given);
    ASSERT_TRUE(process);
    // The read runs in a process of its own, forked by the waiting reader
    // (beside the one it forked for the next read): it holds its standard
    // descriptors, its read's connection, its journal's connection and wake
    // to the reader that forked it, the memory file it may answer in, and
    // what it was given.
    QList<pid_t> const reads = childProcesses(process->pid()).keys();
    QList<pid_t> withGiven;
    for (pid_t const read : reads) {
        if (QStringList(readingTestDescriptors(read).values()).join(' ').contains(QStringLiteral("/memfd:given")))
            withGiven.append(read);
    }
    ASSERT_EQ(withGiven.size(), 1);
    pid_t const read = withGiven.first();
    QMap<int, QString> const descriptors = readingTestDescriptors(read);
    QString const all = QStringList(descriptors.values()).join(' ');
    ASSERT_EQ(descriptors.size(), 8) << all.toStdString();
    EXPECT_EQ(descriptors.value(0), QStringLiteral("/dev/null"));
    EXPECT_EQ(descriptors.value(1), QStringLiteral("/dev/null"));
    EXPECT_TRUE(descriptors.value(2).startsWith(QStringLiteral("pipe:"))) << all.toStdString();
    EXPECT_TRUE(descriptors.value(3).startsWith(QStringLiteral("socket:"))) << all.toStdString();
    // That connection is its read's own, not the reader's to the program.
    EXPECT_NE(descriptors.value(3), readingTestDescriptors(process->pid()).value(3));
    QStringList rest = descriptors.values().mid(4);
    rest.sort();
    EXPECT_TRUE(rest.value(0).startsWith(QStringLiteral("/memfd:answer"))) << all.toStdString();
    EXPECT_TRUE(rest.value(1).startsWith(QStringLiteral("/memfd:given"))) << all.toStdString();
    EXPECT_TRUE(rest.value(2).startsWith(QStringLiteral("pipe:"))) << all.toStdString();
    EXPECT_TRUE(rest.value(3).startsWith(QStringLiteral("socket:"))) << all.toStdString();
    // No reader, waiting or reading, holds a descriptor of the program's
    // own: its connection, the listening socket, the one opened without
    // close-on-exec.
    QStringList programs;
    for (int const fd : {listening.getSocketId(), client.getSocketId(), accepted.getSocketId(), inheritable})
        programs.append(readingTestDescriptors(::getpid()).value(fd));
    QList<pid_t> readers = readingTestChildren().keys();
    readers.append(reads);
    for (pid_t const reader : readers) {
        QMap<int, QString> const held = readingTestDescriptors(reader);
        for (QString const& program : programs) {
            EXPECT_FALSE(held.values().contains(program)) << reader << " holds " << program.toStdString();
        }
        if (reader == read)
            continue;
        for (QString const& what : held) {
            EXPECT_FALSE(what.startsWith(QStringLiteral("/memfd:given"))) << reader;
        }
    }

    // A connection the program closes is closed, and a port it stops
    // listening on takes no more connections.
    ASSERT_TRUE(accepted.close());
    struct pollfd ended{client.getSocketId(), POLLIN, 0};
    ASSERT_EQ(::poll(&ended, 1, readingTestPatience), 1);
    char byte;
    EXPECT_EQ(::recv(client.getSocketId(), &byte, 1, 0), 0);
    ASSERT_TRUE(listening.close());
    Socket late;
    ASSERT_TRUE(late.create(1, Socket::NoOptions));
    EXPECT_EQ(late.connect(address), -1);
    late.close();
    client.close();
    ::close(inheritable);
    EXPECT_TRUE(readingTestRelease(*process));
}

// The soft and the hard limit of a process, as /proc/<pid>/limits names
// it ("Max data size"): the two columns after the name.
QStringList readingTestLimit(pid_t pid, QString const& name)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return QStringList();
    for (QString const& line : QString::fromLatin1(limits.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(name))
            return line.mid(name.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2);
    }
    return QStringList();
}

// Waits for a process to end (any process of this user's), at most the
// patience; false when it did not.
bool readingTestEnds(int pidfd)
{
    struct pollfd ended{pidfd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&ended, 1, readingTestPatience);
    while (ready < 0 && errno == EINTR);
    return ready == 1;
}

// The processes a reader forked for its reads, once there are as many as
// asked and each is confined (its filter stacked on the reader's) and
// holds its file rules and nothing else beside its connections and pipes
// (not a file it opens as it gets ready): what each holds from then on
// until it is given a request. Within the patience; after it, those there
// are.
QList<pid_t> readingTestConfinedReads(pid_t reader, int count)
{
    auto const confined = [](pid_t read) {
        QMap<int, QString> const descriptors = readingTestDescriptors(read);
        return processStatusLine(read, "Seccomp_filters") == "2"
               && descriptors.values().contains(QStringLiteral("anon_inode:[landlock-ruleset]"))
               && std::all_of(descriptors.upperBound(3), descriptors.cend(), [](QString const& what) {
                      return what == QLatin1String("anon_inode:[landlock-ruleset]")
                             || what.startsWith(QLatin1String("pipe:")) || what.startsWith(QLatin1String("socket:"));
                  });
    };
    auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(readingTestPatience);
    QList<pid_t> reads;
    do {
        reads = childProcesses(reader).keys();
        if (reads.size() == count && std::all_of(reads.cbegin(), reads.cend(), confined))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return reads;
}

TEST_F(ReadingProcessTest, AReadersNextReadIsForkedAndConfinedWhileTheReadBeforeItRunsAndEndsWithTheProgram)
{
    // The program's end of a reader's connection, held here as the program
    // holds it.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    pid_t reader = 0;
    QString detail;
    bool const started = ReadingLaunch::start(QFile::encodeName(readingTestProgram()), ends[1], reader, detail);
    ::close(ends[1]);
    ASSERT_TRUE(started) << detail.toStdString();
    ReadingChannel channel(ends[0]);
    int const readerEnds = int(::syscall(SYS_pidfd_open, reader, 0));
    ASSERT_GE(readerEnds, 0);

    // The reader tells that it is ready; the process of its first read,
    // and of the read after it, are forked and confined, have been given
    // nothing yet and wait for their turn.
    ReadingMessage ready;
    ASSERT_EQ(channel.receive(ready), ReadingChannel::Received::Message);
    EXPECT_EQ(ready.type, ReadingMessage::Ready);
    QList<pid_t> const reads = readingTestConfinedReads(reader, 2);
    ASSERT_EQ(reads.size(), 2);
    std::vector<int> readEnds;
    QList<int> descriptorCounts;
    for (pid_t const read : reads) {
        SCOPED_TRACE(read);
        readEnds.push_back(int(::syscall(SYS_pidfd_open, read, 0)));
        ASSERT_GE(readEnds.back(), 0);
        EXPECT_EQ(processStatusLine(read, "NoNewPrivs"), "1");
        EXPECT_EQ(processStatusLine(read, "Seccomp"), "2");
        // The waiting reader's filter, and the read's own stacked on it.
        EXPECT_EQ(processStatusLine(read, "Seccomp_filters"), "2");
        for (QString const& name :
             {QStringLiteral("Max data size"), QStringLiteral("Max cpu time"), QStringLiteral("Max file size")}) {
            QStringList const limit = readingTestLimit(read, name);
            SCOPED_TRACE(name.toStdString());
            ASSERT_EQ(limit.size(), 2);
            EXPECT_NE(limit[1], QStringLiteral("unlimited"));
            EXPECT_EQ(limit[0], limit[1]);
        }
        // Its standard descriptors, where its read's connection will be its
        // connection to the reader for its turn (never the program's), its
        // journal's connection and wake to the reader that forked it, the
        // memory file it may answer in (made before its filter, which
        // refuses any other), and the file rules it made for its read,
        // which it applies before it reads its input.
        QMap<int, QString> const descriptors = readingTestDescriptors(read);
        QString const all = QStringList(descriptors.values()).join(QLatin1Char(' '));
        descriptorCounts.append(descriptors.size());
        EXPECT_EQ(descriptors.firstKey(), 0);
        EXPECT_TRUE(descriptors.value(3).startsWith(QStringLiteral("socket:"))) << all.toStdString();
        QStringList rest = descriptors.values().mid(4);
        rest.sort();
        ASSERT_GE(rest.size(), 4) << all.toStdString();
        EXPECT_TRUE(rest.value(0).startsWith(QStringLiteral("/memfd:answer"))) << all.toStdString();
        EXPECT_EQ(rest.value(1), QStringLiteral("anon_inode:[landlock-ruleset]")) << all.toStdString();
        EXPECT_TRUE(rest.value(2).startsWith(QStringLiteral("pipe:"))) << all.toStdString();
        EXPECT_TRUE(rest.last().startsWith(QStringLiteral("socket:"))) << all.toStdString();
    }
    std::sort(descriptorCounts.begin(), descriptorCounts.end());
    EXPECT_EQ(descriptorCounts, QList<int>({8, 8}));
    // Neither holds the program's connection.
    QString const program = readingTestDescriptors(reader).value(3);
    ASSERT_TRUE(program.startsWith(QStringLiteral("socket:")));
    for (pid_t const read : reads) {
        EXPECT_FALSE(readingTestDescriptors(read).values().contains(program)) << read;
    }

    // The program goes (the system closes its end): the reader and the
    // reads' processes that waited leave.
    channel.close();
    for (int const readEnd : readEnds) {
        EXPECT_TRUE(readingTestEnds(readEnd));
        ::close(readEnd);
    }
    EXPECT_TRUE(readingTestEnds(readerEnds));
    ::close(readerEnds);
    EXPECT_EQ(::waitpid(reader, nullptr, 0), reader);
}

TEST_F(ReadingProcessTest, AReaderHasTheEnvironmentItsDecodersNeedAndItsOwnSignals)
{
    ReadingTestVariable const language("LANG", "C.UTF-8");
    ReadingTestVariable const numbers("LC_NUMERIC", "C");
    ReadingTestVariable const plugins("QT_PLUGIN_PATH", "/nowhere/plugins");
    ReadingTestVariable const display("DISPLAY", ":98");
    ReadingTestVariable const platform("QT_QPA_PLATFORM", "offscreen");
    ReadingTestVariable const secret("QV_READING_TEST_SECRET", "1");
    // As a launcher leaves them: ignored, and one blocked.
    ReadingTestIgnored const cpu(SIGXCPU);
    ReadingTestIgnored const file(SIGXFSZ);
    ReadingTestIgnored const pipe(SIGPIPE);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t before;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
    std::unique_ptr<ReadingProcess> const process = readingTestHeld();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_TRUE(process);

    QFile environment(QStringLiteral("/proc/%1/environ").arg(process->pid()));
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
    QList<QByteArray> variables = environment.readAll().split('\0');
    variables.removeAll(QByteArray());
    QStringList const allowed = {"LANG", "LANGUAGE", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                                 "QT_QPA_FONTDIR", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                 "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LSAN_OPTIONS", "LD_BIND_NOW"};
    QStringList others;
    for (QByteArray const& variable : variables) {
        QString const name = QString::fromLocal8Bit(variable.left(variable.indexOf('=')));
        if (!allowed.contains(name) && !name.startsWith(QStringLiteral("LC_")))
            others.append(name);
    }
    EXPECT_EQ(others.join(' ').toStdString(), "");
    EXPECT_TRUE(variables.contains("LANG=C.UTF-8"));
    EXPECT_TRUE(variables.contains("LC_NUMERIC=C"));
    EXPECT_TRUE(variables.contains("QT_PLUGIN_PATH=/nowhere/plugins"));
    // Its libraries bound as it starts, not within each read.
    EXPECT_TRUE(variables.contains("LD_BIND_NOW=1"));
    EXPECT_EQ(variables.contains("ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS")), qEnvironmentVariableIsSet("ASAN_OPTIONS"));

    // Every signal at its default but the two the C library keeps for
    // itself (32 and 33) and SIGPIPE, which the reader ignores itself so
    // that a closed log pipe cannot end it before it cleans up; none
    // blocked.
    bool read = false;
    quint64 const ownIgnored = (quint64(3) << 31) | (quint64(1) << (SIGPIPE - 1));
    EXPECT_EQ(processStatusLine(process->pid(), "SigIgn").toULongLong(&read, 16) & ~ownIgnored, 0u);
    EXPECT_TRUE(read);
    EXPECT_EQ(processStatusLine(process->pid(), "SigBlk"), "0000000000000000");
    EXPECT_TRUE(readingTestRelease(*process));
}

TEST_F(ReadingProcessTest, AReaderEndsOnItsProcessorTimeWhenTheProgramIgnoresTheSignal)
{
    ReadingTestIgnored const cpu(SIGXCPU);
    ReadingEnd failure;
    std::unique_ptr<ReadingProcess> const process
        = ReadingProcess::start(readingTestRequest(ReadingTestKinds::Spin, ReadingLimits{0, 1, 0}, 20), failure);
    ASSERT_TRUE(process) << failure.detail.toStdString();
    ReadingMessage answer;
    EXPECT_EQ(process->receive(answer), ReadingChannel::Received::Ended) << answer.payload.toStdString();
    EXPECT_EQ(process->end().cause, ReadingEnd::CpuTime);
}

namespace {

// The messages of the log, as they come.
struct ReadingTestLog
{
    std::mutex lock;
    std::condition_variable logged;
    QByteArray text;

    static void take(unsigned int, long, char const* message, void* data)
    {
        auto* const log = static_cast<ReadingTestLog*>(data);
        {
            std::lock_guard<std::mutex> const hold(log->lock);
            log->text += message;
        }
        log->logged.notify_all();
    }
};

} // namespace

// What a reader writes on its standard error reaches the log, up to a bound:
// one that writes without end does not fill it.
TEST_F(ReadingProcessTest, AReadersDiagnosticsReachTheLogWithinABound)
{
    ReadingTestLog log;
    Logging::installLogCallback(ReadingTestLog::take, &log);
    ReadingEnd failure;
    std::unique_ptr<ReadingProcess> const process = ReadingProcess::start(
        readingTestRequest(ReadingTestKinds::Chatter, ReadingLimits{}, 8 * 1024 * 1024), failure);
    ASSERT_TRUE(process) << failure.detail.toStdString();
    ReadingMessage answer;
    EXPECT_EQ(process->receive(answer), ReadingChannel::Received::Message);
    EXPECT_EQ(answer.payload, "written");
    {
        std::unique_lock<std::mutex> hold(log.lock);
        EXPECT_TRUE(log.logged.wait_for(hold, std::chrono::milliseconds(readingTestPatience),
                                        [&] { return log.text.contains("left out"); }));
        EXPECT_TRUE(log.text.contains(QByteArray(99, 'w')));
        EXPECT_LT(log.text.size(), 2 * 1024 * 1024);
    }
    Logging::removeLogCallback(ReadingTestLog::take, &log);
}

// Of the processes given back, the next read takes the one given back
// first: the last has only begun to ready the process of its next read.
TEST_F(ReadingProcessTest, TheNextReadTakesTheProcessThatWaitedLongest)
{
    std::unique_ptr<ReadingProcess> first = readingTestHeld();
    ASSERT_TRUE(first);
    std::unique_ptr<ReadingProcess> second = readingTestHeld();
    ASSERT_TRUE(second);
    pid_t const longest = first->pid();
    EXPECT_TRUE(readingTestRelease(*first));
    first.reset();
    EXPECT_TRUE(readingTestRelease(*second));
    second.reset();
    std::unique_ptr<ReadingProcess> const next = readingTestHeld();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pid(), longest);
    EXPECT_TRUE(readingTestRelease(*next));
}

// A waiting process that does not leave when its connection closes (here
// stopped) is killed, so that ending the waiting processes ends.
TEST_F(ReadingProcessTest, EndingTheWaitingProcessesEndsAlsoWithOneThatDoesNotLeave)
{
    std::unique_ptr<ReadingProcess> process = readingTestHeld();
    ASSERT_TRUE(process);
    pid_t const waiting = process->pid();
    EXPECT_TRUE(readingTestRelease(*process));
    process.reset();
    ASSERT_EQ(::kill(waiting, SIGSTOP), 0);
    std::promise<void> ended;
    std::thread ending([&] {
        ReadingProcess::endWaitingProcesses();
        ended.set_value();
    });
    bool const inTime = ended.get_future().wait_for(std::chrono::milliseconds(readingTestPatience))
                        == std::future_status::ready;
    EXPECT_TRUE(inTime) << "it waited for a process that does not leave";
    // One that waits for ever is let go, so that the test ends.
    if (!inTime)
        ::kill(waiting, SIGCONT);
    ending.join();
    EXPECT_EQ(::kill(waiting, 0), -1);
}

// What a read's process journals after it said it was served is never
// taken: it has nothing removed, neither then nor in the reads of the same
// reader after it, whose journals come on connections of their own.
TEST_F(ReadingProcessTest, WhatAReadJournalsAfterItWasServedRemovesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString const victim = folder.filePath(QStringLiteral(".extracting-victim"));
    QFile planted(victim);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    ReadingMessage const request = readingTestRequest(ReadingTestKinds::JournalAfterServed, {}, folder.path());
    // The reader kept for the next reads serves every other one: three
    // reads give the first reader a read after the one it served.
    for (int read = 0; read < 3; ++read) {
        SCOPED_TRACE(read);
        ReadingEnd failure;
        std::unique_ptr<ReadingProcess> process = ReadingProcess::start(request, failure);
        ASSERT_TRUE(process) << failure.detail.toStdString();
        ReadingMessage answer;
        ASSERT_EQ(process->receive(answer), ReadingChannel::Received::Message);
        EXPECT_EQ(answer.type, ReadingMessage::Result);
        EXPECT_EQ(answer.payload, "served");
    }
    // Once the readers have left, each has done all it would with what it
    // was told.
    ReadingProcess::endWaitingProcesses();
    EXPECT_TRUE(QFileInfo::exists(victim));
}

// The window's thread never waits for a reader: a read started there, and
// each answer taken there, is told to the watcher the tests install (which
// fails them); the same read on another thread is not.
TEST_F(ReadingProcessTest, AReadOnTheWindowsThreadIsToldToTheWatcher)
{
    static std::vector<std::string> told;
    told.clear();
    struct Watching
    {
        Watching() { WindowThreadReads::setWatcher([](char const* read) { told.emplace_back(read); }); }
        ~Watching() { WindowThreadReads::setWatcher(nullptr); }
    } const watching;

    bool servedElsewhere = false;
    std::thread elsewhere([&servedElsewhere] {
        std::unique_ptr<ReadingProcess> const process = readingTestHeld();
        servedElsewhere = process && readingTestRelease(*process);
    });
    elsewhere.join();
    EXPECT_TRUE(servedElsewhere);
    EXPECT_TRUE(told.empty());

    std::unique_ptr<ReadingProcess> const process = readingTestHeld();
    ASSERT_TRUE(process);
    EXPECT_TRUE(readingTestRelease(*process));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "a reading process's start");
    EXPECT_NE(std::find(told.begin(), told.end(), std::string("a reading process's answer")), told.end());
}

TEST_F(ReadingProcessTest, ReadsPastTheBoundWaitTheirTurnAndTakeCancel)
{
    std::vector<std::unique_ptr<ReadingProcess>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(readingTestHeld());
        ASSERT_TRUE(held.back());
    }
    EXPECT_EQ(readingTestChildren().size(), 4);

    // Cancelled while it waits for its turn: no process for it.
    int asked = 0;
    ReadingEnd failure;
    EXPECT_FALSE(ReadingProcess::start(readingTestRequest(ReadingTestKinds::Hold), failure, [&asked] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(failure.cause, ReadingEnd::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readingTestChildren().size(), 4);

    // Waiting: it takes the process the first read gives back.
    std::promise<void> waiting;
    std::unique_ptr<ReadingProcess> next;
    std::thread reader([&] {
        bool told = false;
        ReadingEnd ended;
        next = ReadingProcess::start(readingTestRequest(ReadingTestKinds::Hold), ended, [&] {
            if (!told)
                waiting.set_value();
            told = true;
            return false;
        });
    });
    EXPECT_EQ(waiting.get_future().wait_for(std::chrono::milliseconds(readingTestPatience)), std::future_status::ready)
        << "it did not wait for its turn";
    pid_t const given = held.front()->pid();
    EXPECT_TRUE(readingTestRelease(*held.front()));
    held.front().reset();
    reader.join();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pid(), given);
    EXPECT_EQ(readingTestChildren().size(), 4);
    ReadingMessage asked2;
    ASSERT_EQ(next->receive(asked2), ReadingChannel::Received::Message);
    EXPECT_TRUE(readingTestRelease(*next));
    for (std::size_t i = 1; i < held.size(); ++i)
        EXPECT_TRUE(readingTestRelease(*held[i]));
}

// With no cancel to end it, a read's wait for its turn ends at the read's
// own bound (shortened here) rather than with another read.
TEST_F(ReadingProcessTest, AReadPastTheBoundWithNoCancelEndsAtItsOwnBound)
{
    std::vector<std::unique_ptr<ReadingProcess>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(readingTestHeld());
        ASSERT_TRUE(held.back());
    }
    ReadingProcess::setAnswerBoundForTests(100);
    std::promise<void> returned;
    ReadingEnd failure;
    std::unique_ptr<ReadingProcess> none;
    std::thread reader([&] {
        none = ReadingProcess::start(readingTestRequest(ReadingTestKinds::Hold), failure);
        returned.set_value();
    });
    bool const ended = returned.get_future().wait_for(std::chrono::milliseconds(readingTestPatience))
                       == std::future_status::ready;
    ReadingProcess::setAnswerBoundForTests(0);
    EXPECT_TRUE(ended) << "it waited past its bound";
    // A read given back ends a wait that did not end by itself.
    if (!ended) {
        EXPECT_TRUE(readingTestRelease(*held.front()));
        held.front().reset();
    }
    reader.join();
    EXPECT_FALSE(none);
    EXPECT_EQ(failure.text(ReadingEnd::Subject::Archive, ReadingLimits()).toStdString(),
              "The archive could not be read: its reader took longer than this program allows (2 s).");
    EXPECT_EQ(readingTestChildren().size(), 4);
    none.reset();
    for (std::unique_ptr<ReadingProcess> const& process : held) {
        if (process) {
            EXPECT_TRUE(readingTestRelease(*process));
        }
    }
}

TEST_F(ReadingProcessTest, ManyArchiveReadsAtOnceStayWithinTheBoundAndLeaveNoZombies)
{
    ReadingProcess::setProgram(QString());
    QByteArray tar;
    {
        QBuffer buffer(&tar);
        buffer.open(QIODevice::WriteOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar, FileArchive::DefaultCompression));
        ASSERT_TRUE(archive.addEntry(QByteArray(64 * 1024, 'x'), QStringLiteral("file.bin")));
        ASSERT_TRUE(archive.close());
    }
    QTemporaryDir folder;
    constexpr int reads = 16;
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> done{0};
    std::promise<void> go;
    std::shared_future<void> const started = go.get_future().share();
    std::vector<std::thread> threads;
    for (int i = 0; i < reads; ++i) {
        threads.emplace_back([&, i] {
            started.wait();
            qint64 handed = 0;
            FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
                int const alive = readingTestChildren().size();
                int seen = mostAtOnce.load();
                while (alive > seen && !mostAtOnce.compare_exchange_weak(seen, alive)) {
                }
                qint64 const length = std::min<qint64>(4096, tar.size() - handed);
                *block = tar.constData() + handed;
                handed += length;
                return static_cast<unsigned long>(length);
            };
            if (FileArchive::readContents(folder.path() + QStringLiteral("/out%1").arg(i), source, FileArchive::Tar))
                ++done;
        });
    }
    go.set_value();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(done.load(), reads);
    EXPECT_GE(mostAtOnce.load(), 1);
    EXPECT_LE(mostAtOnce.load(), 4);
    // Only those kept for the next reads are left, none ended unreaped.
    QMap<pid_t, char> const left = readingTestChildren();
    EXPECT_LE(left.size(), 2);
    EXPECT_FALSE(left.values().contains('Z'));
}

TEST(ReadingBuildTest, TheIdentityNamesTheBuildsLibrariesAndATamperedOneDiffers)
{
    QByteArray const own = ReadingBuild::identity();
    ASSERT_TRUE(own.contains("libgorvik_core.so=")) << own.toStdString();
    EXPECT_FALSE(own.contains("libgorvik_core.so=\n")) << "the linker wrote no build identity";
    QByteArray tampered = own;
    int const at = tampered.indexOf("libgorvik_core.so=") + int(qstrlen("libgorvik_core.so="));
    tampered[at] = tampered[at] == '0' ? '1' : '0';
    struct Case {
        char const* name;
        QByteArray identity;
        bool matches;
    };
    Case const cases[] = {
        {"the same", own, true},
        {"with a library the program has not loaded", own + "libother.so=0123\n", true},
        {"another library's build", tampered, false},
        {"no identity", QByteArray(), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString difference;
        EXPECT_EQ(ReadingBuild::matches(c.identity, difference), c.matches);
        EXPECT_EQ(difference.isEmpty(), c.matches) << difference.toStdString();
    }
}

// The program's file replaced while it runs, before its first read (an
// upgrade): the reading program beside the file it was started from is
// found; one of another build there is refused with the word to restart.
TEST(ReadingProgramTest, TheProgramsFileReplacedBeforeItsFirstReadReadsOrSaysToRestart)
{
    struct Case {
        char const* name;
        bool readerOfAnotherBuild;
        char const* answer;
    };
    Case const cases[] = {
        {"the reader of its build", false, "read"},
        {"a reader of another build", true,
         "The archive could not be read: its reader could not be started (it is of another build of this program "
         "(its libgorvik_core.so is not the program's); restart the program)."},
    };
    QString const built = readingTestFolder();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The build's programs find their libraries beside their folder.
        QTemporaryDir installed;
        ASSERT_TRUE(QDir(installed.path()).mkdir(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::link(QFileInfo(built + QStringLiteral("/../lib")).canonicalFilePath(),
                                installed.path() + QStringLiteral("/lib")));
        QString const program = installed.path() + QStringLiteral("/bin/program");
        QString const reader = installed.path() + QStringLiteral("/bin/quorvel_reader");
        ASSERT_TRUE(QFile::copy(readingTestProgram(), program));
        ASSERT_TRUE(QFile::copy(built + QStringLiteral("/quorvel_reader"), reader));
        QProcess running;
        running.start(program, {QStringLiteral("--read-after-line")});
        ASSERT_TRUE(running.waitForReadyRead(readingTestPatience));
        EXPECT_EQ(running.readLine().trimmed(), "started");
        // Replaced as a package manager does: a new file renamed over it.
        ASSERT_TRUE(QFile::copy(readingTestProgram(), program + QStringLiteral(".new")));
        ASSERT_EQ(::rename(QFile::encodeName(program + QStringLiteral(".new")).constData(),
                           QFile::encodeName(program).constData()),
                  0);
        if (c.readerOfAnotherBuild) {
            ASSERT_TRUE(QFile::remove(reader));
            ASSERT_TRUE(QFile::copy(readingTestProgram(), reader));
        }
        char self[4096] = {};
        QByteArray const exe = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(running.processId()));
        ASSERT_GT(::readlink(exe.constData(), self, sizeof self - 1), 0);
        EXPECT_TRUE(QByteArray(self).endsWith(" (deleted)")) << self;
        running.write("\n");
        running.closeWriteChannel();
        ASSERT_TRUE(running.waitForFinished(60000));
        QByteArray const answer = running.readAllStandardOutput();
        EXPECT_EQ(answer.trimmed().toStdString(), c.answer);
    }
}
