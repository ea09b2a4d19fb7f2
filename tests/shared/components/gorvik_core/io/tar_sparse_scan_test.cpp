#include <gorvik_core/io/tar_sparse_scan.h>

#include "folder_holds_nothing.h"

#include <gorvik_core/io/file_archive.h>

#include <child_peak_memory.h>
#include <crafted_tar.h>
#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

namespace {

enum class Read { Contents, List, SingleEntry };

// Reads the tar held in memory one of the three ways; the error, empty when
// it read.
QString tarRead(QByteArray const& bytes, bool gzip, Read read, QString const& destination)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    archive.setSyncToDisk(false);
    if (!archive.open(FileArchive::Read, buffer, gzip ? FileArchive::TarGz : FileArchive::Tar,
                      FileArchive::DefaultCompression))
        return archive.errorString().isEmpty() ? QStringLiteral("not opened") : archive.errorString();
    QStringList names;
    bool const ok = read == Read::Contents ? archive.readContents(destination)
        : read == Read::List               ? archive.listContents(names)
                                           : archive.readSingleEntry(QStringLiteral("sparse"), destination);
    archive.close();
    return ok ? QString() : archive.errorString();
}

// The most map entries the archive library gives any entry of the tar.
int librarySparseCount(QByteArray const& bytes)
{
    int most = 0;
    struct archive* reader = archive_read_new();
    archive_read_support_format_tar(reader);
    archive_read_support_filter_gzip(reader);
    if (archive_read_open_memory(reader, bytes.constData(), size_t(bytes.size())) == ARCHIVE_OK) {
        struct archive_entry* entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK)
            most = std::max(most, archive_entry_sparse_count(entry));
    }
    archive_read_free(reader);
    return most;
}

// A GNU sparse 1.0 file "sparse" of four bytes whose map, at the start of
// its data, lists (0, 1) and (2, 1) and then `pairs` - 2 empty pairs, as
// many as one likes for a few bytes each.
QByteArray gnuSparse10Tar(int pairs)
{
    using CraftedTar::paxRecord;
    QByteArray const records = paxRecord("GNU.sparse.major", "1") + paxRecord("GNU.sparse.minor", "0")
        + paxRecord("GNU.sparse.name", "sparse") + paxRecord("GNU.sparse.realsize", "4");
    QByteArray const map
        = CraftedTar::padded(QByteArray::number(pairs) + "\n0\n1\n2\n1\n" + QByteArray("0\n0\n").repeated(pairs - 2));
    return CraftedTar::paxHeader(records, "sparse")
        + CraftedTar::headerBlock("GNUSparseFile.0/sparse", '0', map.size() + 2) + map + CraftedTar::padded("xy")
        + QByteArray(1024, '\0');
}

QString sparseRefusal()
{
    return QStringLiteral("Refused entry 'sparse': it is a sparse file, which is not accepted");
}

class TarSparseScanTest : public ::testing::Test
{
protected:
    QString path(QString const& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// Each form of a sparse map that the archive library builds in memory while
// it reads the entry's header is refused by its cause, by all three reads,
// whether the tar is compressed, and however the entries before it declare
// their bodies: the library gives each a map, so nothing of ours saw it.
TEST_F(TarSparseScanTest, SparseMapsAreRefusedByTheirCause)
{
    using CraftedTar::paxRecord;
    QByteArray const data = CraftedTar::padded("xy");
    QByteArray const end(1024, '\0');
    QByteArray const plainEntry = CraftedTar::headerBlock("sparse", '0', 2) + data + end;
    QByteArray const oldSparse
        = CraftedTar::gnuSparseHeader("sparse", 'S', 2, {{0, 1}, {2, 1}}, 4) + data + end;
    struct Case {
        char const* name;
        QByteArray tar;
    };
    Case const cases[] = {
        {"GNU sparse 1.0", gnuSparse10Tar(4)},
        {"GNU sparse 0.1",
         CraftedTar::paxHeader(paxRecord("GNU.sparse.size", "4") + paxRecord("GNU.sparse.numblocks", "2")
                                   + paxRecord("GNU.sparse.map", "0,1,2,1"),
                               "sparse")
             + plainEntry},
        {"GNU sparse 0.0",
         CraftedTar::paxHeader(paxRecord("GNU.sparse.size", "4") + paxRecord("GNU.sparse.numblocks", "2")
                                   + paxRecord("GNU.sparse.offset", "0") + paxRecord("GNU.sparse.numbytes", "1")
                                   + paxRecord("GNU.sparse.offset", "2") + paxRecord("GNU.sparse.numbytes", "1"),
                               "sparse")
             + plainEntry},
        {"old GNU sparse", oldSparse},
        {"old GNU sparse map in a file's header",
         CraftedTar::gnuSparseHeader("sparse", '0', 2, {{0, 1}, {2, 1}}, 4) + data + end},
        // A GNU hard link's size is no body to the library.
        {"behind a link that declares a body",
         CraftedTar::headerBlock("link", '1', 1024, "sparse", true) + oldSparse},
    };
    for (Case const& c : cases) {
        for (bool const gzip : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (gzip ? ", tar.gz" : ", tar"));
            QByteArray const bytes = gzip ? CraftedTar::gzipped(c.tar) : c.tar;
            ASSERT_GE(librarySparseCount(bytes), 2);
            for (Read const read : {Read::Contents, Read::List, Read::SingleEntry}) {
                QString const destination = path(QStringLiteral("out-%1-%2-%3").arg(&c - cases).arg(gzip).arg(int(read)));
                EXPECT_EQ(tarRead(bytes, gzip, read, destination), sparseRefusal()) << int(read);
                EXPECT_TRUE(holdsNothing(destination));
            }
        }
    }
}

// A map of 16 M pairs from some 60 KB costs the archive library some 770 MB
// inside the reading of one header; refused before, the read costs little,
// in a child process whose peak memory shows what it spent.
TEST_F(TarSparseScanTest, ALargeSparseMapCostsNothingToRefuse)
{
    QByteArray const bytes = CraftedTar::gzipped(gnuSparse10Tar(16 << 20));
    ASSERT_LT(bytes.size(), 100 * 1024);
    for (Read const read : {Read::Contents, Read::List, Read::SingleEntry}) {
        SCOPED_TRACE(int(read));
        QString const destination = path(QStringLiteral("out-%1").arg(int(read)));
        ChildPeakMemory const run
            = ChildPeakMemory::run([&]() { return tarRead(bytes, true, read, destination).toUtf8(); });
        ASSERT_TRUE(run.exited);
        ASSERT_TRUE(run.measured) << "the peak resident size cannot be set back or read here";
        EXPECT_EQ(QString::fromUtf8(run.answer), sparseRefusal());
        EXPECT_LT(run.peakGrowth, qint64(24) << 20);
        EXPECT_TRUE(holdsNothing(destination));
    }
}

// The keys of a sparse map in a file's data, or in pax records of an
// ordinary file, are no sparse map: tars of ours and of the tools that hold
// them read whole.
TEST_F(TarSparseScanTest, SparseKeysInDataAreNoSparseMap)
{
    QByteArray const text = QByteArray("GNU.sparse.map=0,1,2,1\nSUN.holesdata= 0 1\n").repeated(200);
    ASSERT_TRUE(QDir().mkpath(path("src/top")));
    QFile file(path("src/top/notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    QByteArray ours;
    {
        QBuffer buffer(&ours);
        buffer.open(QIODevice::WriteOnly);
        FileArchive writer;
        ASSERT_TRUE(writer.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        ASSERT_TRUE(writer.addEntry(text, QStringLiteral("top/notes.txt")));
        ASSERT_TRUE(writer.close());
    }
    struct Case {
        char const* name;
        QString program;
        QStringList arguments;
    };
    Case const cases[] = {
        {"GNU tar, POSIX format", "tar", {"--format=posix", "-czf", path("posix.tgz"), "top"}},
        {"bsdtar, pax format", "bsdtar", {"--format", "pax", "-czf", path("pax.tgz"), "top"}},
    };
    std::vector<QByteArray> archives = {ours};
    for (Case const& c : cases) {
        QProcess tool;
        tool.setWorkingDirectory(path("src"));
        tool.start(c.program, c.arguments);
        ASSERT_TRUE(tool.waitForFinished(60000)) << c.name;
        ASSERT_EQ(tool.exitCode(), 0) << c.name;
        QFile made(c.arguments.at(c.arguments.size() - 2));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        archives.push_back(made.readAll());
    }
    for (QByteArray const& bytes : archives) {
        SCOPED_TRACE(&bytes - archives.data());
        QString const destination = path(QStringLiteral("out-%1").arg(&bytes - archives.data()));
        EXPECT_EQ(tarRead(bytes, true, Read::Contents, destination), QString());
        QFile back(destination + QStringLiteral("/top/notes.txt"));
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), text);
    }
}

// The scan finds a map however the stream is cut into the blocks handed
// over, a key cut between two of them included; a stream cut short before
// the key is clean, and every byte of the headers changed is clean or
// refused by the cause.
TEST_F(TarSparseScanTest, TheScanFindsMapsWhateverBlocksItIsHanded)
{
    QByteArray const tar = gnuSparse10Tar(4);
    int const key = tar.indexOf("GNU.sparse.");
    ASSERT_GT(key, 512);
    for (int const chunk : {1, 7, 511, 512, 513, 4096, int(tar.size())}) {
        SCOPED_TRACE(chunk);
        TarSparseScan scan;
        bool clean = true;
        for (int at = 0; at < tar.size() && clean; at += chunk)
            clean = scan.feed(tar.constData() + at, std::min<qint64>(chunk, tar.size() - at));
        EXPECT_FALSE(clean);
        EXPECT_EQ(scan.refusal(), sparseRefusal());
    }
    for (int const size : {0, 100, 512, key, key + 10}) {
        TarSparseScan scan;
        EXPECT_TRUE(scan.feed(tar.constData(), size)) << size;
        EXPECT_TRUE(scan.refusal().isEmpty()) << size;
    }
    for (int position = 0; position < 1536; ++position) {
        QByteArray changed = tar;
        changed[position] = char(changed[position] ^ 0xFF);
        TarSparseScan scan;
        bool const clean = scan.feed(changed.constData(), changed.size());
        EXPECT_TRUE(clean ? scan.refusal().isEmpty() : scan.refusal().endsWith(QStringLiteral("it is a sparse file, "
                                                                                           "which is not accepted")))
            << position;
    }
}

} // namespace
