// What an extraction made beneath its destination, found on the disk: what
// was there before the tally was made is not the read's unless it changed,
// what lies past the depth bound is refused, and what the read made goes
// while what was there stays.

#include <gorvik_core/io/extraction_tally.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

bool extractionTallyWrite(QString const& path, QByteArray const& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

QStringList extractionTallyTree(QString const& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next().mid(folder.size() + 1));
    paths.sort();
    return paths;
}

} // namespace

TEST(ExtractionTally, WhatTheReadMadeOrChangedCountsAndGoesWhatWasThereStays)
{
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    ASSERT_TRUE(QDir().mkpath(destination.filePath(QStringLiteral("old/kept"))));
    ASSERT_TRUE(extractionTallyWrite(destination.filePath(QStringLiteral("old/untouched")), QByteArray(1000, 'u')));
    ASSERT_TRUE(extractionTallyWrite(destination.filePath(QStringLiteral("old/appended")), QByteArray(10, 'a')));
    ExtractionTally const tally(destination.path(), 4);
    EXPECT_TRUE(tally.destinationWasThere());

    // The read: a new file in an old folder, a new folder with a file, and
    // more bytes in an old file.
    ASSERT_TRUE(extractionTallyWrite(destination.filePath(QStringLiteral("old/new")), QByteArray(100, 'n')));
    ASSERT_TRUE(QDir().mkpath(destination.filePath(QStringLiteral("made/deeper"))));
    ASSERT_TRUE(extractionTallyWrite(destination.filePath(QStringLiteral("made/deeper/file")), QByteArray(20, 'f')));
    ASSERT_TRUE(extractionTallyWrite(destination.filePath(QStringLiteral("old/appended")), QByteArray(5, 'b'),
                                     QIODevice::Append));
    quint64 bytes = 0;
    QString cause;
    ASSERT_TRUE(tally.measure(bytes, cause)) << cause.toStdString();
    EXPECT_EQ(bytes, 100u + 20u + 15u);

    tally.removeMade();
    EXPECT_EQ(extractionTallyTree(destination.path()),
              QStringList({QStringLiteral("old"), QStringLiteral("old/kept"), QStringLiteral("old/untouched")}));
}

TEST(ExtractionTally, WhatLiesPastTheDepthBoundIsRefusedAndAMadeDestinationGoes)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString const destination = root.filePath(QStringLiteral("destination"));
    ExtractionTally const tally(destination, 2);
    EXPECT_FALSE(tally.destinationWasThere());
    ASSERT_TRUE(QDir().mkpath(destination + QStringLiteral("/a/b")));
    quint64 bytes = 0;
    QString cause;
    EXPECT_TRUE(tally.measure(bytes, cause)) << cause.toStdString();
    ASSERT_TRUE(extractionTallyWrite(destination + QStringLiteral("/a/b/c"), QByteArray("deep")));
    EXPECT_FALSE(tally.measure(bytes, cause));
    EXPECT_TRUE(cause.contains(QStringLiteral("c lies past the read's depth of 2"))) << cause.toStdString();

    tally.removeMade();
    EXPECT_FALSE(QFile::exists(destination));
}

// A folder the read made and closed to everyone cannot be measured, and is
// removed whole with what it holds.
TEST(ExtractionTally, AFolderTheReadClosedIsRefusedAndRemoved)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser opens a folder whatever its rights";
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    ExtractionTally const tally(destination.path(), 4);
    QString const closed = destination.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed + QStringLiteral("/inner")));
    ASSERT_TRUE(extractionTallyWrite(closed + QStringLiteral("/inner/file"), QByteArray("hidden")));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions()));
    quint64 bytes = 0;
    QString cause;
    EXPECT_FALSE(tally.measure(bytes, cause));
    EXPECT_TRUE(cause.contains(QStringLiteral("closed cannot be opened"))) << cause.toStdString();

    tally.removeMade();
    EXPECT_EQ(extractionTallyTree(destination.path()), QStringList());
}
