#include "seven_zip_tool.h"

#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ArchiveReadingMemoryTestCases {

QString memoryRefusal(quint64 bytes)
{
    return QStringLiteral("The archive could not be read: it needs more memory to unpack than this program allows "
                          "(%1 MB); it may be damaged.")
        .arg(bytes >> 20);
}

class ArchiveReadingMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (SevenZipTool::program().isEmpty())
            GTEST_SKIP() << "The 7-Zip tool (7z) is not installed; install p7zip-full to run these tests.";
    }

    // Reads the archive the tool made with the options into a folder of its
    // own under the limits; the error, empty when it read.
    QString readToolArchive(QString const& name, FileArchive::Format format, QStringList const& options,
                            ArchiveReadLimits const& limits)
    {
        QString const path = m_dir.filePath(name);
        QString const failure = SevenZipTool::make(path, QStringLiteral("entry.dat"), QByteArray(4096, 'q'), options);
        if (!failure.isEmpty())
            return failure;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        FileArchive archive;
        archive.setReadLimits(limits);
        m_destination = m_dir.filePath(name + QStringLiteral("-out"));
        if (!archive.open(FileArchive::Read, file, format, FileArchive::DefaultCompression))
            return archive.errorString();
        return archive.readContents(m_destination) ? QString() : archive.errorString();
    }

    QTemporaryDir m_dir;
    QString m_destination;
};

// A zip's PPMd entry declares its model only in its data, where no header
// check sees it: the library's own failure to allocate it is told as the
// read's memory, in the same words as a reading process past its limit.
TEST_F(ArchiveReadingMemoryTest, AnAllocationTheLibraryReportsIsToldAsTheReadsMemory)
{
    ArchiveReadLimits const limits;
    QString const error = readToolArchive(
        QStringLiteral("model.zip"), FileArchive::Zip,
        {QStringLiteral("-tzip"), QStringLiteral("-mm=PPMd"), QStringLiteral("-mmem=256m"), QStringLiteral("-mo=8")},
        limits);
    EXPECT_EQ(error, memoryRefusal(limits.maxMemory));
    EXPECT_FALSE(QDir(m_destination).exists() && !QDir(m_destination).isEmpty());
}

// The memory a 7-Zip archive's coders declare is held against the read's
// memory from the header, before the library allocates any of it: at the
// limit the archive reads, past it the read is refused in the program's
// words.
TEST_F(ArchiveReadingMemoryTest, SevenZipCodersAreHeldToTheReadsMemoryFromTheHeader)
{
    struct Case {
        char const* name;
        QStringList options;
        quint64 memory;
        bool reads;
    };
    quint64 const mebibyte = quint64(1) << 20;
    Case const cases[] = {
        {"lzma2-64m-within", {QStringLiteral("-m0=LZMA2"), QStringLiteral("-md=64m")}, 89 * mebibyte, true},
        {"lzma2-256m-within", {QStringLiteral("-m0=LZMA2"), QStringLiteral("-md=256m")}, 281 * mebibyte, true},
        {"ppmd-256m-within", {QStringLiteral("-m0=PPMd"), QStringLiteral("-mmem=256m")}, 281 * mebibyte, true},
        {"lzma2-64m-past", {QStringLiteral("-m0=LZMA2"), QStringLiteral("-md=64m")}, 64 * mebibyte, false},
        {"lzma-64m-past", {QStringLiteral("-m0=LZMA"), QStringLiteral("-md=64m")}, 64 * mebibyte, false},
        {"ppmd-64m-within", {QStringLiteral("-m0=PPMd"), QStringLiteral("-mmem=64m")}, 89 * mebibyte, true},
        {"ppmd-64m-past", {QStringLiteral("-m0=PPMd"), QStringLiteral("-mmem=64m")}, 64 * mebibyte, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveReadLimits limits;
        limits.maxMemory = c.memory;
        QString const error = readToolArchive(QString::fromLatin1(c.name) + QStringLiteral(".7z"),
                                              FileArchive::SevenZip, SevenZipTool::sevenZipOptions(c.options),
                                              limits);
        EXPECT_EQ(error, c.reads ? QString() : memoryRefusal(c.memory));
    }
}

} // namespace ArchiveReadingMemoryTestCases
