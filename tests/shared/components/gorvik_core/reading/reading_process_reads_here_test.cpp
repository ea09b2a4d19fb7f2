// A program that reads everything in its own process (a fuzz target) starts
// no reading process: its archives read here.

#include <no_reading_program.h>

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/reading/reading_process.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Packs one entry into an archive in memory, then unpacks the same bytes with reading here
// switched off, which must fail, and switched on, which must give the entry back.
class ReadingProcessReadsHereTest : public NoReadingProgramTest
{
};

// The failing case is the control: it shows that this fixture offers no working reader, so the
// later success must come from this process.
TEST_F(ReadingProcessReadsHereTest, AProgramThatReadsHereReadsItsArchivesWithoutAReadingProcess)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        ASSERT_TRUE(archive.addEntry(QByteArray("contents"), QStringLiteral("entry.txt")));
        ASSERT_TRUE(archive.close());
    }
    struct Case {
        char const* name;
        bool here;
        bool read;
    };
    for (Case const c : {Case{"through a reading process", false, false}, Case{"here", true, true}}) {
        SCOPED_TRACE(c.name);
        ReadingProcess::setReadsHere(c.here);
        EXPECT_EQ(ReadingProcess::readsHere(), c.here);
        // A folder for each case, so that neither can pass or fail on the other's files.
        QString const destination = m_folder.filePath(QString::fromLatin1(c.name));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        // Opening must succeed in both cases; they part only at the extraction.
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        EXPECT_EQ(archive.readContents(destination), c.read) << archive.errorString().toStdString();
        QFile entry(destination + QStringLiteral("/entry.txt"));
        // For the failing case both sides are false: no entry with the full contents may be left
        // behind.
        EXPECT_EQ(entry.open(QIODevice::ReadOnly) && entry.readAll() == "contents", c.read);
    }
}

} // namespace
