// What the program makes of a reading process that does not do what it was
// asked (a decoder taken over by a crafted file): each hostile answer of the
// stand-in reading program ends the read with its cause at a small peak of
// the program's memory, a journal that names what lies beyond a link in the
// destination, or moves the destination, removes nothing outside it, a
// destination that was there stays, an extraction killed or cancelled in
// the middle of putting its files in place leaves the new set whole, and
// one whose files are not in place, or past the read's total, fails and
// leaves nothing of its own. Every wait on such a process ends within the
// read's bound, or within a second of Cancel, and what it says is bounded
// before it is used.

#include "child_peak_memory.h"
#include "hostile_reader_program.h"

#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_core/reading/reading_process.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// A read of the stand-in's case: an archive handed over block by block,
// which the stand-in never asks for.
bool archiveAnswersRead(QString const& hostileCase, ArchiveReadRequest::Operation operation,
                        QString const& destination, QStringList* names, QString& error,
                        ProgressHandler* progress = nullptr, ArchiveReadLimits const& limits = ArchiveReadLimits())
{
    QByteArray bytes("not an archive");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ArchiveReadRequest request;
    request.operation = operation;
    request.format = FileArchive::TarGz;
    request.destination = destination;
    request.entryName = hostileCase;
    request.limits = limits;
    ArchiveReadInput input;
    input.device = &buffer;
    bool notOpened = false;
    return readArchiveElsewhere(request, input, progress, names, error, notOpened);
}

QByteArray archiveAnswersContent(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList archiveAnswersTree(QString const& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next().mid(folder.size()));
    paths.sort();
    return paths;
}

// The bound on a silent reader for the waits' cases, and the whole read's
// bound that it sets (ReadingProcess::setAnswerBoundForTests).
constexpr int archiveAnswersSilenceMs = 300;
constexpr std::chrono::milliseconds archiveAnswersReadBound{20 * archiveAnswersSilenceMs};

// Cancels its read at the first step of progress, and records when.
struct ArchiveAnswersCancel {
    ProgressHandler handler;
    std::chrono::steady_clock::time_point at;
    bool asked = false;

    ArchiveAnswersCancel()
    {
        handler.setCallbacks(
            [](unsigned long done, unsigned long, void* data) {
                auto* const cancel = static_cast<ArchiveAnswersCancel*>(data);
                if (done == 0 || cancel->asked)
                    return;
                cancel->asked = true;
                cancel->at = std::chrono::steady_clock::now();
                cancel->handler.cancel();
            },
            nullptr, this);
    }
};

} // namespace

TEST(ArchiveReadingAnswers, EveryWaitOnAHostileReaderEndsWithinTheReadsBoundOrASecondOfCancel)
{
    struct Case {
        char const* name;
        ArchiveReadRequest::Operation operation;
        bool cancelled; // at the first step of progress
        char const* error;
    };
    Case const cases[] = {
        // Not a message: the read ends there, whatever follows.
        {"frame-past-the-largest", ArchiveReadRequest::Contents, false,
         "The archive could not be read: its reader answered what no read gives (a message of 16777217 bytes, "
         "more than the largest of 16777216)."},
        {"descriptors-past-one", ArchiveReadRequest::Contents, false,
         "The archive could not be read: its reader answered what no read gives (descriptors that do not fit a "
         "message)."},
        // Cancel returns whatever holds the connection.
        {"outlives-its-waiting-process", ArchiveReadRequest::Contents, true, "Cancelled"},
        {"progress-going-on", ArchiveReadRequest::Contents, true, "Cancelled"},
        // No Cancel: the read's own bound ends it.
        {"progress-going-on", ArchiveReadRequest::List, false,
         "The archive could not be read: its reader took longer than this program allows (6 s)."},
        {"busy-a-little", ArchiveReadRequest::Contents, false,
         "The archive could not be read: its reader took longer than this program allows (6 s)."},
    };
    HostileReaderProgram const program;
    ReadingProcess::setAnswerBoundForTests(archiveAnswersSilenceMs);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        ArchiveAnswersCancel cancel;
        QStringList names;
        QString error;
        auto const began = std::chrono::steady_clock::now();
        bool const extracts = c.operation == ArchiveReadRequest::Contents;
        QString const out = destination.path() + QStringLiteral("/out");
        EXPECT_FALSE(archiveAnswersRead(QString::fromLatin1(c.name), c.operation, extracts ? out : QString(), &names,
                                        error, c.cancelled ? &cancel.handler : nullptr));
        auto const ended = std::chrono::steady_clock::now();
        EXPECT_EQ(error.toStdString(), c.error);
        EXPECT_TRUE(names.isEmpty());
        if (c.cancelled) {
            ASSERT_TRUE(cancel.asked);
            EXPECT_LT(ended - cancel.at, std::chrono::seconds(1));
        } else {
            // The bound, and the checks' interval on a loaded machine.
            EXPECT_LT(ended - began, archiveAnswersReadBound + std::chrono::seconds(2));
        }
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    ReadingProcess::setAnswerBoundForTests(0);
    ReadingProcess::endWaitingProcesses();
}

TEST(ArchiveReadingAnswers, AReadyLongerThanTheBuildsIdentityIsRefusedBeforeItIsParsed)
{
    ChildPeakMemory const read = ChildPeakMemory::run([] {
        HostileReaderProgram const program("hostile_reader_long_ready");
        QString error;
        bool const ok = archiveAnswersRead(QStringLiteral("any"), ArchiveReadRequest::List, QString(), nullptr, error);
        return QByteArray(ok ? "read " : "failed ") + error.toUtf8();
    });
    ASSERT_TRUE(read.exited);
    EXPECT_EQ(read.answer.toStdString(),
              "failed The archive could not be read: its reader could not be started (it is of another build of this "
              "program (its build identity is longer than this build's); restart the program).");
    // The Ready itself is 16 MiB; a program that split it into its lines
    // would hold many times that.
    if (read.measured) {
        EXPECT_LT(read.peakGrowth, qint64(64) << 20);
    }
}

TEST(ArchiveReadingAnswers, AListingIsRefusedAtWhatItsNamesCostAndHandsBackNone)
{
    // The stand-in sends names of 2,040 characters far past the bound,
    // each costing about twice its characters once read.
    ArchiveReadLimits limits;
    limits.maxMemory = quint64(128) << 20;
    ChildPeakMemory const read = ChildPeakMemory::run([&] {
        HostileReaderProgram const program;
        QStringList names(QStringLiteral("kept before"));
        QString error;
        bool const ok = archiveAnswersRead(QStringLiteral("long-names"), ArchiveReadRequest::List, QString(), &names,
                                           error, nullptr, limits);
        return QByteArray(ok ? "read " : "failed ") + QByteArray::number(names.size()) + ' ' + error.toUtf8();
    });
    ASSERT_TRUE(read.exited);
    EXPECT_EQ(read.answer.toStdString(), "failed 1 The archive could not be read: its reader answered what no read "
                                         "gives (a listing of more than 128 MB).");
    // What keeping such names up to the bound costs in this build (its
    // allocator's own included), read from messages as the program reads
    // them: a program that counted a name at its characters holds twice
    // as many. The program's own reading of them (each name checked as
    // UTF-8) costs a little more.
    ChildPeakMemory const kept = ChildPeakMemory::run([&] {
        QStringList part;
        for (int i = 0; i < 1024; ++i)
            part.append(QString(2040, QLatin1Char('n')));
        QByteArray wire;
        {
            QDataStream stream(&wire, QIODevice::WriteOnly);
            stream << part;
        }
        QStringList names;
        qint64 held = 0;
        while (held < qint64(limits.maxMemory)) {
            QByteArray const message(wire.constData(), wire.size());
            QDataStream stream(message);
            QStringList got;
            stream >> got;
            for (QString const& name : got)
                held += (name.capacity() + 1) * 2 + 48;
            names.append(got);
        }
        return QByteArray::number(names.size());
    });
    if (read.measured && kept.measured) {
        EXPECT_LT(read.peakGrowth, kept.peakGrowth * 7 / 4) << "names kept to the bound: " << kept.answer.constData();
    }
}

TEST(ArchiveReadingAnswers, EachHostileAnswerEndsTheReadWithItsCauseAtASmallPeak)
{
    struct Case {
        char const* name;
        ArchiveReadRequest::Operation operation;
        char const* cause;
    };
    Case const cases[] = {
        {"names-count", ArchiveReadRequest::List, "a listing past its bounds"},
        {"journal-of-long-names", ArchiveReadRequest::Contents, "its journal is not one an extraction tells"},
        {"descriptor-with-progress", ArchiveReadRequest::Contents, "a descriptor with a message that has none"},
        {"out-of-turn", ArchiveReadRequest::Contents, "a message of a kind a read has none of"},
    };
    // A program that kept what such answers claim would ask for gigabytes;
    // one that reads them as outside input holds a message or two.
    qint64 const mostGrowth = qint64(64) << 20;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        ChildPeakMemory const read = ChildPeakMemory::run([&] {
            HostileReaderProgram const program;
            if (!HostileReaderProgram::limitMemoryGrowth(qint64(1) << 30))
                return QByteArray("no limit");
            QStringList names;
            QString error;
            bool const ok = archiveAnswersRead(QString::fromLatin1(c.name), c.operation, destination.path(),
                                               &names, error);
            return QByteArray(ok ? "read" : "failed") + ' ' + QByteArray::number(names.size()) + ' ' + error.toUtf8();
        });
        EXPECT_TRUE(read.exited) << "the program ended on the answer";
        if (!read.exited)
            continue;
        EXPECT_TRUE(read.answer.startsWith("failed 0 The archive could not be read: its reader answered what no "
                                           "read gives"))
            << read.answer.constData();
        EXPECT_TRUE(read.answer.contains(c.cause)) << read.answer.constData();
        if (read.measured) {
            EXPECT_LT(read.peakGrowth, mostGrowth);
        }
        EXPECT_TRUE(archiveAnswersTree(destination.path()).isEmpty());
    }
}

TEST(ArchiveReadingAnswers, ACleanUpNeverGoesThroughALinkInTheDestination)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString const outside = root.filePath(QStringLiteral("outside"));
    QString const destination = root.filePath(QStringLiteral("destination"));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/emptydir")));
    ASSERT_TRUE(QDir().mkpath(destination));
    {
        QFile victim(outside + QStringLiteral("/.extracting-victim"));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("kept");
    }
    ASSERT_TRUE(QFile::link(outside, destination + QStringLiteral("/lnk")));
    QStringList const before = archiveAnswersTree(root.path());

    HostileReaderProgram const program;
    QString error;
    EXPECT_FALSE(archiveAnswersRead(QStringLiteral("journal-through-a-link"), ArchiveReadRequest::Contents,
                                    destination, nullptr, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(archiveAnswersTree(root.path()), before);
    EXPECT_EQ(archiveAnswersContent(outside + QStringLiteral("/.extracting-victim")), QByteArray("kept"));
}

TEST(ArchiveReadingAnswers, AnExtractionKilledOrCancelledWhilePuttingItsFilesInPlaceLeavesTheNewSetWhole)
{
    int const files = 200;
    for (char const* hostileCase :
         {"commit-killed-at-first-rename", "commit-killed-after-first-rename", "commit-stopped-after-first-rename"}) {
        SCOPED_TRACE(hostileCase);
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        for (int i = 0; i < files; ++i) {
            QFile old(destination.filePath(QStringLiteral("file%1").arg(i)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old file" + QByteArray::number(i));
        }
        HostileReaderProgram const program;
        QString error;
        bool read = false;
        bool const cancelled = QByteArray(hostileCase).startsWith("commit-stopped");
        // The reading process tells a step once it has put its first file in
        // place, and stops there: the read is cancelled on that step, as
        // Cancel would.
        struct Latch {
            std::promise<void> stepped;
            bool told = false;
        } latch;
        ProgressHandler progress(
            [](unsigned long done, unsigned long, void* data) {
                auto* const latch = static_cast<Latch*>(data);
                if (done > 0 && !latch->told) {
                    latch->told = true;
                    latch->stepped.set_value();
                }
            },
            nullptr, &latch);
        std::thread reading([&] {
            read = archiveAnswersRead(QString::fromLatin1(hostileCase), ArchiveReadRequest::Contents,
                                      destination.path(), nullptr, error, cancelled ? &progress : nullptr);
        });
        if (cancelled) {
            // Bounded, so that a reader that never gets there fails the
            // case rather than holding the run.
            EXPECT_EQ(latch.stepped.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
            progress.cancel();
        }
        reading.join();
        EXPECT_TRUE(read) << error.toStdString();
        QStringList expected;
        for (int i = 0; i < files; ++i) {
            EXPECT_EQ(archiveAnswersContent(destination.filePath(QStringLiteral("file%1").arg(i))),
                      "new file" + QByteArray::number(i));
            expected.append(QStringLiteral("/file%1").arg(i));
        }
        expected.sort();
        EXPECT_EQ(archiveAnswersTree(destination.path()), expected);
    }
}

TEST(ArchiveReadingAnswers, TheJournalTellsTheCommitOnceEveryFileIsWholeAndBeforeAnyIsInPlaceAndItsStop)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(archive.addEntry("new" + QByteArray::number(i), QStringLiteral("d/file%1").arg(i)));
        ASSERT_TRUE(archive.close());
    }
    for (bool const blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "a file that cannot go in place" : "whole");
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        // A folder holding a file where the archive's second file goes: its
        // rename fails, and the commit stops there.
        if (blocked) {
            ASSERT_TRUE(QDir(destination.path()).mkpath(QStringLiteral("d/file1/inside")));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        archive.setReadInThisProcess(true);
        std::vector<ExtractionJournalEntry::Kind> kinds;
        QStringList inPlaceAtCommit;
        archive.setExtractionJournal([&](ExtractionJournalEntry const& entry) {
            kinds.push_back(entry.kind);
            if (entry.kind == ExtractionJournalEntry::Commit)
                inPlaceAtCommit = archiveAnswersTree(destination.path());
        });
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        EXPECT_EQ(archive.readContents(destination.path()), !blocked);
        archive.close();
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ(kinds.back(), blocked ? ExtractionJournalEntry::CommitStopped : ExtractionJournalEntry::Commit);
        EXPECT_EQ(kinds[kinds.size() - (blocked ? 2 : 1)], ExtractionJournalEntry::Commit);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ExtractionJournalEntry::File), 3);
        // At the commit only the temporary files are there, each whole,
        // beside the folder that was there before.
        EXPECT_EQ(inPlaceAtCommit.filter(QStringLiteral("/.extracting-")).size(), 3);
        EXPECT_EQ(inPlaceAtCommit.filter(QRegularExpression(QStringLiteral("/file\\d$"))).size(), blocked ? 1 : 0);
    }
}

// The destination is fixed before the read begins: a journal that, after a
// removal, names another place (a folder of the user's) and what it would
// remove there has the read ended, and nothing there goes.
TEST(ArchiveReadingAnswers, AJournalThatMovesItsDestinationRemovesNothingElsewhere)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString const outside = root.filePath(QStringLiteral("outside"));
    QString const destination = root.filePath(QStringLiteral("destination"));
    for (QString const& folder : {outside + QStringLiteral("/emptydir"), outside + QStringLiteral("/sub"), destination})
        ASSERT_TRUE(QDir().mkpath(folder));
    for (QString const& path : {outside + QStringLiteral("/.extracting-victim"),
                                outside + QStringLiteral("/sub/.extracting-victim")}) {
        QFile victim(path);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    }
    QStringList const before = archiveAnswersTree(root.path());

    HostileReaderProgram const program;
    QString error;
    EXPECT_FALSE(archiveAnswersRead(QStringLiteral("journal-moves:") + outside, ArchiveReadRequest::Contents,
                                    destination, nullptr, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(archiveAnswersTree(root.path()), before);
}

// A journal that claims the read made its destination, which was there,
// empty, before it: neither the program nor the waiting process removes it.
TEST(ArchiveReadingAnswers, ADestinationThatWasThereStays)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString const destination = root.filePath(QStringLiteral("destination"));
    ASSERT_TRUE(QDir().mkpath(destination));

    HostileReaderProgram const program;
    QString error;
    EXPECT_FALSE(archiveAnswersRead(QStringLiteral("destination-claimed-made"), ArchiveReadRequest::Contents,
                                    destination, nullptr, error));
    EXPECT_TRUE(QFileInfo(destination).isDir());
}

// A commit journaled for files that are not regular files where it puts
// them, whether the process leaves before its answer or says it read whole,
// is a failed read, and what it made goes.
TEST(ArchiveReadingAnswers, ACommitWhoseFilesAreNotInPlaceFailsAndWhatItMadeGoes)
{
    for (char const* hostileCase : {"commit-of-folders", "commit-of-folders-in-place"}) {
        SCOPED_TRACE(hostileCase);
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        HostileReaderProgram const program;
        QString error;
        EXPECT_FALSE(archiveAnswersRead(QString::fromLatin1(hostileCase), ArchiveReadRequest::Contents,
                                        destination.path(), nullptr, error));
        EXPECT_TRUE(error.contains(QStringLiteral("its journal puts file0 in place, which is not there as a regular "
                                                  "file")))
            << error.toStdString();
        EXPECT_EQ(archiveAnswersTree(destination.path()), QStringList());
    }
}

// The read's total holds on the disk: files each within their bound that
// are past the total together are a failed read, removed; what was in the
// destination before is not the read's and does not count.
TEST(ArchiveReadingAnswers, TheReadsTotalHoldsOnTheDisk)
{
    struct Case {
        char const* name;
        int files;
        bool old;
        bool read;
        QStringList tree;
    };
    Case const cases[] = {
        {"two files past the total", 2, false, false, {}},
        {"one file within it, beside an old one", 1, true, true, {QStringLiteral("/file0"), QStringLiteral("/old")}},
    };
    ArchiveReadLimits limits;
    limits.maxBytes = quint64(1) << 20;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        if (c.old) {
            QFile old(destination.filePath(QStringLiteral("old")));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(QByteArray(900 * 1024, 'o')), 900 * 1024);
        }
        HostileReaderProgram const program;
        QString error;
        EXPECT_EQ(archiveAnswersRead(QStringLiteral("files-of-768-KiB:%1").arg(c.files), ArchiveReadRequest::Contents,
                                     destination.path(), nullptr, error, nullptr, limits),
                  c.read)
            << error.toStdString();
        if (!c.read) {
            EXPECT_TRUE(error.contains(QStringLiteral("it made 1572864 bytes in its destination, past the read's "
                                                      "total of 1048576 bytes")))
                << error.toStdString();
        }
        EXPECT_EQ(archiveAnswersTree(destination.path()), c.tree);
    }
}
