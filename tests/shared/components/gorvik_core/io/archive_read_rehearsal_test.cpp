// The rehearsal a read's process makes before it says it is ready reads
// each of its archives through to the end, and makes no file: were one of
// them not read whole, the read's first run of that code would be the
// request's again.

#include <gorvik_core/io/archive_read_rehearsal.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ArchiveReadRehearsalTest, ReadsEachArchiveWholeAndMakesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString const before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    ArchiveReadRehearsal::prepare();
    bool const whole = ArchiveReadRehearsal::run();
    QStringList const made = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QDir::setCurrent(before);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(made.isEmpty()) << made.join(QLatin1Char(' ')).toStdString();
}
