// The program's keeping of a reading process's extraction journal: each
// entry checked as it comes within the read's bounds, those at the bounds
// kept, and what is left undone or finished from the destination down, the
// destination itself only when the read made it.

#include <gorvik_core/io/extraction_recovery.h>

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ArchiveReadLimits extractionRecoveryLimits()
{
    ArchiveReadLimits limits;
    limits.maxEntries = 4;
    limits.maxPathBytes = 16;
    limits.maxDepth = 3;
    return limits;
}

QByteArray extractionRecoveryEntry(ExtractionJournalEntry::Kind kind, QString const& path, QString const& name)
{
    return ExtractionRecovery::payloadOf({kind, path, name});
}

} // namespace

TEST(ExtractionRecovery, EntriesPastTheBoundsOrOutOfTheDestinationAreRefusedWithACause)
{
    struct Case {
        char const* name;
        QByteArray payload;
    };
    auto const folder = [](char const* path) {
        return extractionRecoveryEntry(ExtractionJournalEntry::Folder, QString::fromLatin1(path), QString());
    };
    auto const file = [](char const* path, char const* name) {
        return extractionRecoveryEntry(ExtractionJournalEntry::File, QString::fromLatin1(path),
                                       QString::fromLatin1(name));
    };
    QByteArray unknownKind;
    QDataStream(&unknownKind, QIODevice::WriteOnly) << quint8(9) << QString() << QString();
    QByteArray longer = folder("a");
    longer.append('x');
    Case const cases[] = {
        {"absolute", folder("/etc")},
        {"up and out", folder("../outside")},
        {"up inside a path", folder("a/../../b")},
        {"an empty name", folder("a//b")},
        {"past the path bound", folder("abcdefghijklmnopqrstuvwxyzabcdefghijklmn/abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs")},
        {"past the depth", folder("a/b/c/d")},
        {"a file not of an extraction's temporary name", file("victim", "victim")},
        {"a file put in place under a path", file(".extracting-1-0", "a/b")},
        {"a file put in place under nothing", file(".extracting-1-0", "")},
        {"a folder with a name to put in place", extractionRecoveryEntry(ExtractionJournalEntry::Folder,
                                                                         QStringLiteral("a"), QStringLiteral("b"))},
        {"a commit naming files", extractionRecoveryEntry(ExtractionJournalEntry::Commit, QStringLiteral("a"),
                                                          QString())},
        {"a stop of a commit not begun", extractionRecoveryEntry(ExtractionJournalEntry::CommitStopped, QString(),
                                                                 QString())},
        {"a kind of its own", unknownKind},
        {"a message past its entry", longer},
        {"a message cut short", folder("abc").left(6)},
        {"a length past the message", QByteArray::fromHex("02" "7ffffffe")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir destination;
        ExtractionRecovery recovery(destination.path(), extractionRecoveryLimits(), qint64(1) << 20);
        QString cause;
        EXPECT_FALSE(recovery.take(c.payload, cause));
        EXPECT_TRUE(cause.startsWith(QStringLiteral("its journal "))) << cause.toStdString();
    }
}

TEST(ExtractionRecovery, EntriesAtTheBoundsAreKeptAndNoMoreThanTheBoundsAllow)
{
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    ExtractionRecovery recovery(destination.path(), extractionRecoveryLimits(), qint64(1) << 20);
    QString cause;
    // A path of 16 bytes three deep, and a temporary file of the longest
    // name beside it.
    EXPECT_TRUE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder, QString(), QString()), cause));
    EXPECT_TRUE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("abcdefg"),
                                                      QString()),
                              cause));
    EXPECT_TRUE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("abcdefg/hijklmn"),
                                                      QString()),
                              cause));
    EXPECT_TRUE(recovery.take(
        extractionRecoveryEntry(ExtractionJournalEntry::File,
                                QStringLiteral("abcdefg/hijklmn/.extracting-4294967295-4294967295"), QString(255, 'n')),
        cause))
        << cause.toStdString();
    // Four entries of three folders and a file each, and the destination.
    for (int i = 4; i < 1 + 4 * 4; ++i)
        EXPECT_TRUE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("f%1").arg(i),
                                                          QString()),
                                  cause))
            << i;
    EXPECT_FALSE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("past"),
                                                       QString()),
                               cause));
    EXPECT_TRUE(cause.contains(QStringLiteral("more than 17 entries"))) << cause.toStdString();
}

TEST(ExtractionRecovery, WhatTheJournalKeepsIsBoundInBytes)
{
    QTemporaryDir destination;
    ExtractionRecovery recovery(destination.path(), ArchiveReadLimits(), qint64(64) * 1024);
    QString cause;
    int kept = 0;
    while (recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder,
                                                 QStringLiteral("%1").arg(kept, 200, 10, QLatin1Char('0')), QString()),
                         cause))
        ++kept;
    EXPECT_GT(kept, 100);
    EXPECT_LT(kept, 400);
    EXPECT_TRUE(cause.contains(QStringLiteral("holds more than"))) << cause.toStdString();
}

TEST(ExtractionRecovery, BeforeItsCommitWhatTheProcessMadeGoesAndAfterItTheRenamesAreFinished)
{
    enum class Stage { Writing, Committing, CommitStopped };
    for (Stage const stage : {Stage::Writing, Stage::Committing, Stage::CommitStopped}) {
        bool const committing = stage == Stage::Committing;
        SCOPED_TRACE(int(stage));
        QTemporaryDir destination;
        ASSERT_TRUE(destination.isValid());
        ASSERT_TRUE(QDir(destination.path()).mkpath(QStringLiteral("made/deeper")));
        for (char const* name : {"made/deeper/.extracting-5-0", ".extracting-5-1", "old"}) {
            QFile file(destination.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name);
        }
        ExtractionRecovery recovery(destination.path(), ArchiveReadLimits(), qint64(1) << 20);
        QString cause;
        for (QByteArray const& entry :
             {extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("made"), QString()),
              extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("made/deeper"), QString()),
              extractionRecoveryEntry(ExtractionJournalEntry::File, QStringLiteral("made/deeper/.extracting-5-0"),
                                      QStringLiteral("new")),
              extractionRecoveryEntry(ExtractionJournalEntry::File, QStringLiteral(".extracting-5-1"),
                                      QStringLiteral("old"))})
            ASSERT_TRUE(recovery.take(entry, cause)) << cause.toStdString();
        if (stage != Stage::Writing) {
            ASSERT_TRUE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Commit, QString(), QString()),
                                      cause));
        }
        // A process whose file would not go in place stops its commit and
        // removes the rest itself: what it left goes, nothing is finished.
        if (stage == Stage::CommitStopped) {
            ASSERT_TRUE(recovery.take(
                extractionRecoveryEntry(ExtractionJournalEntry::CommitStopped, QString(), QString()), cause));
            EXPECT_FALSE(recovery.take(
                extractionRecoveryEntry(ExtractionJournalEntry::Folder, QStringLiteral("later"), QString()), cause));
        }
        QString error;
        EXPECT_EQ(recovery.recover(error), committing);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        QDir const folder(destination.path());
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  committing ? QStringList({QStringLiteral("made"), QStringLiteral("old")})
                             : QStringList({QStringLiteral("old")}));
        QFile old(destination.filePath(QStringLiteral("old")));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), committing ? QByteArray(".extracting-5-1") : QByteArray("old"));
        EXPECT_EQ(QFile::exists(destination.filePath(QStringLiteral("made/deeper/new"))), committing);
    }
}

// The destination goes with what the process made only when it was not
// there as the recovery was made, before the read: a journal that claims
// to have made one that was there, empty, leaves it.
TEST(ExtractionRecovery, TheDestinationGoesOnlyWhenTheReadMadeIt)
{
    for (bool const there : {false, true}) {
        SCOPED_TRACE(there ? "there before" : "made by the read");
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QString const destination = root.filePath(QStringLiteral("destination"));
        if (there) {
            ASSERT_TRUE(QDir().mkpath(destination));
        }
        ExtractionRecovery recovery(destination, ArchiveReadLimits(), qint64(1) << 20);
        ASSERT_TRUE(QDir().mkpath(destination));
        QString cause;
        ASSERT_TRUE(recovery.take(extractionRecoveryEntry(ExtractionJournalEntry::Folder, QString(), QString()), cause));
        QString error;
        EXPECT_FALSE(recovery.recover(error));
        EXPECT_EQ(QFileInfo::exists(destination), there);
    }
}
