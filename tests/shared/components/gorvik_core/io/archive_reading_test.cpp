// Reads of archives run in a reading process: what happens when that
// process is killed or crashes in the middle of a read, and when the read is
// cancelled from another thread, whatever the process is doing.

#include "child_peak_memory.h"
#include "child_processes.h"
#include "crafted_tar.h"
#include "test_data.h"

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_core/reading/reading_process.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <zlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A gzip-compressed tar of our own writer: files of random bytes, so that
// reading it takes many blocks of input and of progress.
QByteArray archiveReadingTar(int files, int bytesEach)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    EXPECT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
    QRandomGenerator random(7);
    for (int i = 0; i < files; ++i) {
        QByteArray data(bytesEach, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(data.data()), bytesEach / 4);
        EXPECT_TRUE(archive.addEntry(data, QStringLiteral("folder%1/file%2.bin").arg(i % 2).arg(i)));
    }
    EXPECT_TRUE(archive.close());
    return bytes;
}

// The reading processes that are this test's children.
std::vector<pid_t> archiveReadingChildren()
{
    std::vector<pid_t> readers;
    QMap<pid_t, ChildProcess> const children = childProcesses();
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        if (it.value().name == "quorvel_reader")
            readers.push_back(it.key());
    }
    return readers;
}

// The reading process a read runs in: the child of a waiting reading
// process of this one.
std::vector<pid_t> archiveReadingChildrenOf(pid_t parent)
{
    QList<pid_t> const children = childProcesses(parent).keys();
    return std::vector<pid_t>(children.begin(), children.end());
}

// Ends the reading processes with the signal: the process each read runs
// in first (a waiting process's death reaches its read only once the
// kernel has torn the waiting one down, time in which a read well under way
// may finish), then the waiting processes.
void archiveReadingEndReaders(int signal)
{
    std::vector<pid_t> const waiting = archiveReadingChildren();
    for (pid_t const reader : waiting) {
        for (pid_t const read : archiveReadingChildrenOf(reader))
            ::kill(read, signal);
    }
    for (pid_t const reader : waiting)
        ::kill(reader, signal);
}

// The process ids a child wrote on one line to the pipe's end, which is
// closed once read.
std::vector<pid_t> archiveReadingPidsFrom(int fd)
{
    QByteArray line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    ::close(fd);
    std::vector<pid_t> pids;
    for (QByteArray const& pid : line.simplified().split(' ')) {
        if (!pid.isEmpty())
            pids.push_back(pid_t(pid.toInt()));
    }
    return pids;
}

QStringList archiveReadingTree(QString const& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next().mid(folder.size()));
    paths.sort();
    return paths;
}

} // namespace

TEST(ArchiveReadingTest, AReaderEndedBySignalFailsTheReadWithItsCauseAndLeavesTheDestinationAsItWas)
{
    struct Case {
        char const* name;
        int signal;
        bool destinationExists;
        char const* error;
    };
    Case const cases[] = {
        {"killed, new destination", SIGKILL, false,
         "The archive could not be read: its reader stopped unexpectedly (signal 9)."},
        {"ended, existing destination", SIGTERM, true,
         "The archive could not be read: its reader stopped unexpectedly (signal 15)."},
    };
    QByteArray const tar = archiveReadingTar(6, 256 * 1024);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QString const destination = folder.path() + QStringLiteral("/out");
        if (c.destinationExists) {
            ASSERT_TRUE(QDir().mkpath(destination + QStringLiteral("/folder0")));
            QFile kept(destination + QStringLiteral("/kept.txt"));
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        QStringList const before = archiveReadingTree(destination);
        // The input goes block by block: well into it, and after files were
        // begun, the reading process is ended from outside.
        qint64 handed = 0;
        int blocks = 0;
        FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
            if (++blocks == 12)
                archiveReadingEndReaders(c.signal);
            qint64 const length = std::min<qint64>(64 * 1024, tar.size() - handed);
            *block = tar.constData() + handed;
            handed += length;
            return static_cast<unsigned long>(length);
        };
        EXPECT_FALSE(FileArchive::readContents(destination, source, FileArchive::TarGz));
        EXPECT_EQ(before, archiveReadingTree(destination));
        EXPECT_EQ(QDir(destination).exists(), c.destinationExists);

        // The program reads on as before.
        QBuffer buffer(const_cast<QByteArray*>(&tar));
        buffer.open(QIODevice::ReadOnly);
        FileArchive again;
        ASSERT_TRUE(again.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        EXPECT_TRUE(again.readContents(destination)) << again.errorString().toStdString();
        EXPECT_TRUE(QFile::exists(destination + QStringLiteral("/folder1/file5.bin")));
    }
}

TEST(ArchiveReadingTest, AReaderEndedBySignalNamesTheSignal)
{
    QByteArray const tar = archiveReadingTar(4, 256 * 1024);
    QTemporaryDir folder;
    qint64 handed = 0;
    int blocks = 0;
    FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
        if (++blocks == 6)
            archiveReadingEndReaders(SIGILL);
        qint64 const length = std::min<qint64>(64 * 1024, tar.size() - handed);
        *block = tar.constData() + handed;
        handed += length;
        return static_cast<unsigned long>(length);
    };
    FileArchive archive;
    ASSERT_TRUE(archive.open(source, FileArchive::TarGz));
    EXPECT_FALSE(archive.readContents(folder.path() + QStringLiteral("/out")));
    EXPECT_EQ(archive.errorString().toStdString(),
              "The archive could not be read: its reader stopped unexpectedly (signal 4).");
}

namespace {

struct ArchiveReadingCancel {
    ProgressHandler* handler = nullptr;
    int reports = 0;
};

// Cancels from a thread of its own at the first report of progress, while
// the reading process goes on unpacking a file it reads itself.
void archiveReadingCancelFromAnotherThread(unsigned long, unsigned long, void* data)
{
    auto* const cancel = static_cast<ArchiveReadingCancel*>(data);
    if (++cancel->reports == 1)
        std::thread([handler = cancel->handler] { handler->cancel(); }).join();
}

} // namespace

TEST(ArchiveReadingTest, CancelFromAnotherThreadEndsTheReadAndItsProcess)
{
    QTemporaryDir folder;
    QString const path = folder.path() + QStringLiteral("/big.tar.gz");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archiveReadingTar(16, 1024 * 1024));
    }
    ArchiveReadingCancel cancel;
    ProgressHandler handler(archiveReadingCancelFromAnotherThread, nullptr, &cancel);
    cancel.handler = &handler;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FileArchive archive;
    archive.setProgressHandler(&handler);
    ASSERT_TRUE(archive.open(FileArchive::Read, file, FileArchive::TarGz, FileArchive::DefaultCompression));
    QString const destination = folder.path() + QStringLiteral("/out");
    EXPECT_FALSE(archive.readContents(destination));
    EXPECT_EQ(archive.errorString().toStdString(), "Cancelled");
    EXPECT_GE(cancel.reports, 1);
    EXPECT_FALSE(QDir(destination).exists());
    // The cancelled process is gone: only those that wait for reads are left.
    std::vector<pid_t> const left = archiveReadingChildren();
    EXPECT_LE(left.size(), 2u);
    ReadingProcess::endWaitingProcesses();
    EXPECT_TRUE(archiveReadingChildren().empty());
}

TEST(ArchiveReadingTest, CancelWhileTheLibraryReadsAHeaderEndsTheRead)
{
    // A pax header of nearly a megabyte, which the library takes whole
    // before any entry comes out: the cancel comes while it asks for more.
    QByteArray const header = CraftedTar::headerBlock("pax", 'x', 1000 * 1000);
    ProgressHandler handler;
    int asked = 0;
    FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
        static char const records[4096] = {};
        if (++asked == 1) {
            *block = header.constData();
            return static_cast<unsigned long>(header.size());
        }
        if (asked == 4)
            handler.cancel();
        *block = records;
        return sizeof records;
    };
    FileArchive archive;
    archive.setProgressHandler(&handler);
    ASSERT_TRUE(archive.open(source, FileArchive::Tar));
    QTemporaryDir folder;
    EXPECT_FALSE(archive.readContents(folder.path() + QStringLiteral("/out")));
    EXPECT_EQ(archive.errorString().toStdString(), "Cancelled");
}

// A 7-Zip archive whose data folder declares a dictionary of 3 GiB, which the
// library would reserve before it unpacks anything: it is refused for the
// read's memory, and neither this process nor the reading process grows by
// it.
TEST(ArchiveReadingTest, ADictionaryPastTheMemoryLimitIsRefusedAtASmallPeak)
{
    QString const path = testDataPath(QStringLiteral("fuzz/seven_zip_header/found/lzma_dictionary_of_3_gib"));
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    QTemporaryDir folder;
    QString const destination = folder.path() + QStringLiteral("/out");
    ChildPeakMemory const child = ChildPeakMemory::run([&] {
        // The fuzz target's input: a byte of flags, then the archive, whose
        // checksums the target sets right first.
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly))
            return QByteArray("cannot open");
        QByteArray bytes = input.readAll().mid(1);
        auto const number = [&bytes](int at, int size) {
            quint64 value = 0;
            for (int i = size - 1; i >= 0; --i)
                value = (value << 8) | quint8(bytes.at(at + i));
            return value;
        };
        auto const put = [&bytes](int at, quint32 value) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char(value >> (8 * i));
        };
        quint64 const offset = number(12, 8);
        quint64 const size = number(20, 8);
        put(28, quint32(crc32(0, reinterpret_cast<Bytef const*>(bytes.constData()) + 32 + offset, uInt(size))));
        put(8, quint32(crc32(0, reinterpret_cast<Bytef const*>(bytes.constData()) + 12, 20)));
        QFile file(folder.path() + QStringLiteral("/dictionary.7z"));
        if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() || !file.seek(0))
            return QByteArray("cannot write");
        FileArchive archive;
        bool const read = archive.open(FileArchive::Read, file, FileArchive::SevenZip, FileArchive::DefaultCompression)
                          && archive.readContents(destination);
        ReadingProcess::endWaitingProcesses();
        struct rusage children{};
        ::getrusage(RUSAGE_CHILDREN, &children);
        return QByteArray::number(read) + ' ' + QByteArray::number(qint64(children.ru_maxrss) * 1024) + ' '
               + archive.errorString().toUtf8();
    });
    ASSERT_TRUE(child.exited);
    QList<QByteArray> const answer = child.answer.split(' ');
    ASSERT_GE(answer.size(), 3) << child.answer.toStdString();
    EXPECT_EQ(answer[0], "0") << child.answer.toStdString();
    EXPECT_TRUE(child.answer.contains("needs more memory to unpack than this program allows (200 MB)"))
        << child.answer.toStdString();
    qint64 const cap = qint64(350) * 1024 * 1024;
    EXPECT_LT(answer[1].toLongLong(), cap) << child.answer.toStdString();
    if (child.measured) {
        EXPECT_LT(child.peakGrowth, qint64(64) * 1024 * 1024);
    }
    EXPECT_FALSE(QDir(destination).exists());
}

// Killed, the program takes its reading processes with it: those that wait
// for a read and one in the middle of a read, waiting for more input.
TEST(ArchiveReadingTest, NoReadingProcessOutlivesTheProgram)
{
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    QTemporaryDir folder;
    QByteArray const tar = archiveReadingTar(2, 64 * 1024);
    pid_t const program = ::fork();
    if (program == 0) {
        // The program: one read done, so that processes wait; then one that
        // stays in the middle of its input.
        QBuffer buffer(const_cast<QByteArray*>(&tar));
        buffer.open(QIODevice::ReadOnly);
        FileArchive::readContents(folder.path() + QStringLiteral("/done"), buffer, FileArchive::TarGz);
        int calls = 0;
        FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
            if (++calls == 2) {
                QByteArray pids;
                for (pid_t const pid : archiveReadingChildren())
                    pids += QByteArray::number(pid) + ' ';
                pids += '\n';
                (void)::write(ready[1], pids.constData(), size_t(pids.size()));
                for (;;)
                    ::pause();
            }
            *block = tar.constData();
            return 1024;
        };
        FileArchive::readContents(folder.path() + QStringLiteral("/held"), source, FileArchive::TarGz);
        ::_exit(0);
    }
    ::close(ready[1]);
    std::vector<int> watched;
    for (pid_t const pid : archiveReadingPidsFrom(ready[0]))
        watched.push_back(int(::syscall(SYS_pidfd_open, pid, 0)));
    EXPECT_GE(watched.size(), 2u);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    for (int const fd : watched) {
        ASSERT_GE(fd, 0);
        struct pollfd ended{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&ended, 1, 60000), 1) << "a reading process outlived the program";
        ::close(fd);
    }
}

namespace {

// What the system says of a process's confinement: its status lines of the
// filter and privileges, and the hard limits of memory, processor time and
// file size.
QStringList archiveReadingConfinement(pid_t pid)
{
    QStringList seen;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray const& line : status.readAll().split('\n')) {
            if (line.startsWith("Seccomp:") || line.startsWith("NoNewPrivs:"))
                seen << QString::fromLatin1(line.simplified());
        }
    }
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (limits.open(QIODevice::ReadOnly)) {
        for (QByteArray const& line : limits.readAll().split('\n')) {
            for (char const* name : {"Max cpu time", "Max file size", "Max data size"}) {
                // The name, then the soft and the hard limit, 26 and 21
                // characters wide, and the units.
                if (line.startsWith(name))
                    seen << QLatin1String(name) + QStringLiteral(" hard ")
                                + (line.mid(46, 21).trimmed() == "unlimited" ? QStringLiteral("unlimited")
                                                                             : QStringLiteral("limited"));
            }
        }
    }
    return seen;
}

} // namespace

// The system's view of the reading processes while one reads: the waiting
// one and the read's own run under a system call filter, without new
// privileges, and with hard limits of memory, processor time and file size.
TEST(ArchiveReadingTest, TheReadingProcessesAreConfinedDuringARead)
{
    QStringList const confined{QStringLiteral("Max cpu time hard limited"), QStringLiteral("Max data size hard limited"),
                               QStringLiteral("Max file size hard limited"), QStringLiteral("NoNewPrivs: 1"),
                               QStringLiteral("Seccomp: 2")};
    QByteArray const tar = archiveReadingTar(2, 256 * 1024);
    QTemporaryDir folder;
    std::vector<QStringList> seen;
    qint64 handed = 0;
    FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
        if (handed == 64 * 1024) {
            for (pid_t const waiting : archiveReadingChildren()) {
                std::vector<pid_t> const reads = archiveReadingChildrenOf(waiting);
                if (reads.empty())
                    continue;
                seen.push_back(archiveReadingConfinement(waiting));
                seen.push_back(archiveReadingConfinement(reads.front()));
            }
        }
        qint64 const length = std::min<qint64>(64 * 1024, tar.size() - handed);
        *block = tar.constData() + handed;
        handed += length;
        return static_cast<unsigned long>(length);
    };
    EXPECT_TRUE(FileArchive::readContents(folder.path() + QStringLiteral("/out"), source, FileArchive::TarGz));
    ASSERT_EQ(seen.size(), 2u);
    for (QStringList lines : seen) {
        lines.sort();
        EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), confined.join(QLatin1Char('\n')).toStdString());
    }
}

// A read's process may change no file's mode: each file it extracts is
// made with its entry's, as the process's file mode mask leaves it.
TEST(ArchiveReadingTest, ExtractedFilesHaveTheirEntriesModes)
{
    int const modes[] = {0755, 0700, 0644, 0640, 0600, 0444, 0666, 0777};
    QByteArray tar;
    struct archive* const writer = CraftedTar::open(tar, false);
    for (int const mode : modes) {
        struct archive_entry* const entry = archive_entry_new();
        QByteArray const name = "mode" + QByteArray::number(mode, 8);
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, mode_t(mode));
        archive_entry_set_size(entry, name.size());
        archive_write_header(writer, entry);
        archive_write_data(writer, name.constData(), size_t(name.size()));
        archive_entry_free(entry);
    }
    CraftedTar::close(writer);
    mode_t const mask = ::umask(022);
    ::umask(mask);
    QTemporaryDir folder;
    QString const destination = folder.path() + QStringLiteral("/out");
    QBuffer buffer(&tar);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(FileArchive::readContents(destination, buffer, FileArchive::Tar));
    for (int const mode : modes) {
        SCOPED_TRACE(QByteArray::number(mode, 8).toStdString());
        struct stat made{};
        QByteArray const path = QFile::encodeName(destination) + "/mode" + QByteArray::number(mode, 8);
        ASSERT_EQ(::stat(path.constData(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, mode_t(mode) & ~mask);
    }
}

// The program, in a process group of its own, killed in the middle of an
// extraction once its reader has begun a file: the reader removes what the
// extraction made before it leaves, whether it was running or stopped.
TEST(ArchiveReadingTest, AProgramKilledMidExtractionLeavesNothingAndItsReaderGoes)
{
    QByteArray const tar = archiveReadingTar(8, 1024 * 1024);
    for (bool const stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "its reader stopped" : "its reader running");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        QTemporaryDir folder;
        QString const destination = folder.path() + QStringLiteral("/held");
        pid_t const program = ::fork();
        if (program == 0) {
            ::setsid();
            qint64 handed = 0;
            FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
                QDirIterator made(destination, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                bool begun = false;
                while (made.hasNext())
                    begun = made.next().contains(QStringLiteral("/.extracting-")) || begun;
                if (begun) {
                    // Every reading process: this program's, and any they
                    // started for a read.
                    QByteArray pids;
                    for (pid_t const reader : archiveReadingChildren()) {
                        if (stopped) {
                            // Stopped for certain before the program goes.
                            siginfo_t info{};
                            ::kill(reader, SIGSTOP);
                            ::waitid(P_PID, id_t(reader), &info, WSTOPPED | WNOWAIT);
                        }
                        pids += QByteArray::number(reader) + ' ';
                        for (pid_t const read : archiveReadingChildrenOf(reader))
                            pids += QByteArray::number(read) + ' ';
                    }
                    pids += '\n';
                    (void)::write(ready[1], pids.constData(), size_t(pids.size()));
                    for (;;)
                        ::pause();
                }
                qint64 const length = std::min<qint64>(64 * 1024, tar.size() - handed);
                *block = tar.constData() + handed;
                handed += length;
                return static_cast<unsigned long>(length);
            };
            FileArchive::readContents(destination, source, FileArchive::TarGz);
            ::_exit(0);
        }
        ::close(ready[1]);
        std::vector<pid_t> const readers = archiveReadingPidsFrom(ready[0]);
        std::vector<int> watched;
        for (pid_t const pid : readers)
            watched.push_back(int(::syscall(SYS_pidfd_open, pid, 0)));
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        EXPECT_GE(readers.size(), 2u);
        for (std::size_t i = 0; i < watched.size(); ++i) {
            ASSERT_GE(watched[i], 0);
            struct pollfd ended{watched[i], POLLIN, 0};
            bool const gone = ::poll(&ended, 1, 30000) == 1;
            EXPECT_TRUE(gone) << "a reading process outlived the program";
            if (!gone)
                ::kill(readers[i], SIGKILL);
            ::close(watched[i]);
        }
        EXPECT_EQ(archiveReadingTree(folder.path()).join(QLatin1Char(' ')).toStdString(), "");
    }
}
