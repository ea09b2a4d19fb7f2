#include <gorvik_core/io/file_archive.h>

#include "folder_holds_nothing.h"

#include <gorvik_core/progress_handler.h>

#include <archive_bytes_writer.h>
#include <crafted_tar.h>
#include <file_size_limit.h>
#include <incompressible_bytes.h>
#include <qt_printers.h>
#include <test_data.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

QByteArray archiveOf(FileArchive::Format format, Entries const& entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    archive.open(FileArchive::Write, buffer, format, FileArchive::DefaultCompression);
    for (auto const& [name, data] : entries)
        archive.addEntry(data, name);
    archive.close();
    return bytes;
}

// A zip whose entry declares no size: its local header leaves the size to
// a descriptor after the data, so that a reader of the stream learns it only
// once the data is through.
QByteArray zipWithoutSizes(char const* name, QByteArray const& data)
{
    QByteArray bytes;
    struct archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    openArchiveWriterInto(writer, bytes);
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_unset_size(entry);
    archive_write_header(writer, entry);
    archive_write_data(writer, data.constData(), size_t(data.size()));
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

// Watches the destination from the progress reports of a read: the most
// bytes it ever held, and a cancel after a number of reports.
struct DestinationWatch {
    QString destination;
    qint64 most = 0;
    int reports = 0;
    int cancelAfter = 0; // 0: never
    ProgressHandler* handler = nullptr;

    static void report(unsigned long, unsigned long, void* userData)
    {
        auto& watch = *static_cast<DestinationWatch*>(userData);
        qint64 held = 0;
        QDirIterator it(watch.destination, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            held += it.fileInfo().size();
        }
        watch.most = std::max(watch.most, held);
        if (++watch.reports == watch.cancelAfter)
            watch.handler->cancel();
    }
};

class FileArchiveBoundsTest : public ::testing::Test
{
protected:
    QString path(QString const& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// The bytes an extraction writes are bounded in total and, for a reader that
// sets it, relative to the archive's own size, checked before each write
// whatever the headers declare: when the refusal comes the destination never
// held more than the bound, and afterwards it holds nothing.
TEST_F(FileArchiveBoundsTest, BytesAreBoundedAsTheyAreWritten)
{
    quint64 const kib = 1024;
    QByteArray const zeros(int(3 * 1024 * kib), '\0');
    struct Case {
        char const* name;
        QByteArray bytes;
        FileArchive::Format format;
        bool streamed; // read through a function, which cannot seek
        quint64 maxBytes; // 0: the default total
        quint64 maxExpansion;
        qint64 most; // what the destination may hold at most
        QString error;
    };
    Case const cases[] = {
        {"declared past the total",
         archiveOf(FileArchive::Tar, {{"big", incompressibleBytes(int(300 * kib), 7)}}), FileArchive::Tar,
         false, 256 * kib, 0, 0, "Refused entry 'big': the archive unpacks to more than 256 KiB, the most that its "
                               "reader accepts"},
        {"entries that add up past the total",
         archiveOf(FileArchive::Tar, {{"a", incompressibleBytes(int(100 * kib), 7)},
                                      {"b", incompressibleBytes(int(100 * kib), 7)},
                                      {"c", incompressibleBytes(int(100 * kib), 7)}}),
         FileArchive::Tar, false, 256 * kib, 0, qint64(200 * kib),
         "Refused entry 'c': the archive unpacks to more than 256 KiB, the most that its reader accepts"},
        {"undeclared past the total", zipWithoutSizes("big", incompressibleBytes(int(300 * kib), 7)),
         FileArchive::Zip, true,
         256 * kib, 0, qint64(256 * kib),
         "Refused entry 'big': the archive unpacks to more than 256 KiB, the most that its reader accepts"},
        {"zeros far past the archive's own size", archiveOf(FileArchive::TarGz, {{"zeros", zeros}}),
         FileArchive::TarGz, false, 0, 200, qint64(1024 * kib + 200 * 4 * kib), QString()},
        {"zeros of a stream", archiveOf(FileArchive::TarGz, {{"zeros", zeros}}), FileArchive::TarGz, true, 0, 200,
         qint64(1024 * kib + 200 * 4 * kib), QString()},
        {"undeclared zeros of a stream", zipWithoutSizes("zeros", zeros), FileArchive::Zip, true, 0, 200,
         qint64(1024 * kib + 200 * 4 * kib), QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const destination = path(QStringLiteral("out-%1").arg(&c - cases));
        DestinationWatch watch{destination};
        ProgressHandler handler(&DestinationWatch::report, nullptr, &watch);
        watch.handler = &handler;
        FileArchive archive;
        archive.setProgressHandler(&handler);
        ArchiveReadLimits limits;
        if (c.maxBytes != 0)
            limits.maxBytes = c.maxBytes;
        limits.maxExpansion = c.maxExpansion;
        archive.setReadLimits(limits);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive::BlockSource source = [&buffer, block = QByteArray()](void const** data) mutable {
            block = buffer.read(1000);
            *data = block.constData();
            return static_cast<unsigned long>(block.size());
        };
        ASSERT_TRUE(c.streamed ? archive.open(source, c.format)
                               : archive.open(FileArchive::Read, buffer, c.format, FileArchive::DefaultCompression));
        EXPECT_FALSE(archive.readContents(destination));
        if (c.error.isEmpty())
            EXPECT_TRUE(archive.errorString().contains(QStringLiteral("times its own size"))) << archive.errorString().toStdString();
        else
            EXPECT_EQ(archive.errorString(), c.error);
        EXPECT_LE(watch.most, c.most);
        EXPECT_TRUE(holdsNothing(destination));
    }
}

// A link, a folder or an entry that is not extracted may carry a body, and
// a compressed stream may go on past the archive's end: such data is only
// read past, never written, but it is unpacked all the same. It counts
// against the bounds and the cancel as written data does, so that the read
// stops early in the input however much it holds.
TEST_F(FileArchiveBoundsTest, BodiesReadPastCountAgainstTheBoundsAndTheCancel)
{
    qint64 const body = qint64(16) << 20;
    enum Read { Contents, SingleEntry, List };
    QByteArray const otherEntry
        = archiveOf(FileArchive::TarGz, {{"other", QByteArray(int(body), '\0')}, {"wanted", "w"}});
    struct Case {
        char const* name;
        QByteArray bytes;
        Read read;
        QString subject; // how a refusal by the total starts
    };
    QString const entry = QStringLiteral("Refused entry '%1': the archive");
    Case const cases[] = {
        {"hard link", craftedBodyTar("link", '1', body, true, "target"), Contents, entry.arg("link")},
        {"symbolic link", craftedBodyTar("link", '2', body, true, "target"), Contents, entry.arg("link")},
        {"folder", craftedBodyTar("folder", '5', body, true), Contents, entry.arg("folder")},
        {"GNU dump folder", craftedBodyTar("folder", 'D', body, false, {}, true), Contents, entry.arg("folder")},
        {"file named as a folder", craftedBodyTar("folder/", '0', body, false), Contents, entry.arg("folder/")},
        {"past the last entry", craftedTrailingZerosTar(body), Contents, QStringLiteral("The archive")},
        {"entry before the one read", otherEntry, SingleEntry, entry.arg("other")},
        {"listed link", craftedBodyTar("link", '1', body, true, "target"), List, entry.arg("link")},
    };
    for (Case const& c : cases) {
        for (bool const cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? ", cancelled" : ", bounded"));
            QString const destination = path(QStringLiteral("out-%1-%2").arg(&c - cases).arg(cancel));
            DestinationWatch watch{destination};
            watch.cancelAfter = cancel ? 4 : 0;
            ProgressHandler handler(&DestinationWatch::report, nullptr, &watch);
            watch.handler = &handler;
            ArchiveReadLimits limits;
            limits.maxBytes = cancel ? 0 : quint64(1) << 20;
            FileArchive archive;
            archive.setProgressHandler(&handler);
            archive.setReadLimits(limits);
            QBuffer buffer;
            buffer.setData(c.bytes);
            buffer.open(QIODevice::ReadOnly);
            ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
            QStringList names;
            bool const read = c.read == Contents  ? archive.readContents(destination)
                              : c.read == List    ? archive.listContents(names)
                                                  : archive.readSingleEntry(QStringLiteral("wanted"), destination);
            EXPECT_FALSE(read);
            EXPECT_EQ(archive.errorString(),
                      cancel ? QStringLiteral("Cancelled")
                             : c.subject + QStringLiteral(" unpacks to more than 1 MiB, the most that its reader accepts"));
            EXPECT_LT(buffer.pos(), c.bytes.size() / 2);
            EXPECT_TRUE(holdsNothing(destination));
        }
    }
}

// What real tools write reads as before: links of no size, folders, and the
// folders of a GNU incremental archive, whose bodies list their names and
// count against the total like any other data.
TEST_F(FileArchiveBoundsTest, RealArchivesWithLinksAndFoldersRead)
{
    // The files' data (14 and 2 bytes) and the two folders' lists (36 and 11).
    quint64 const unpacked = 14 + 2 + 36 + 11;
    QFile file(testDataPath(QStringLiteral("archives/gnu_incremental.tar.gz")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    for (quint64 const maxBytes : {unpacked, unpacked - 1}) {
        SCOPED_TRACE(maxBytes);
        ASSERT_TRUE(file.seek(0));
        QString const destination = path(QStringLiteral("real-%1").arg(maxBytes));
        ArchiveReadLimits limits;
        limits.maxBytes = maxBytes;
        FileArchive archive;
        archive.setReadLimits(limits);
        ASSERT_TRUE(archive.open(FileArchive::Read, file, FileArchive::TarGz, FileArchive::DefaultCompression));
        bool const read = archive.readContents(destination);
        if (maxBytes < unpacked) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(archive.errorString().contains(QStringLiteral("unpacks to more than 62 bytes")))
                << archive.errorString().toStdString();
            EXPECT_TRUE(holdsNothing(destination));
            continue;
        }
        ASSERT_TRUE(read) << archive.errorString().toStdString();
        QStringList files;
        QDirIterator it(destination, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(destination).relativeFilePath(it.next());
        files.sort();
        QString const top = QStringLiteral("pack");
        EXPECT_EQ(files, (QStringList{top, top + QStringLiteral("/part.bin"),
                                      top + QStringLiteral("/sub"), top + QStringLiteral("/sub/note.txt")}));
        QFile part(destination + QLatin1Char('/') + top + QStringLiteral("/part.bin"));
        ASSERT_TRUE(part.open(QIODevice::ReadOnly));
        EXPECT_EQ(part.readAll(), QByteArray("firmware part\n"));
    }
}

// A link's target is a path like an entry's own: one longer than the path
// bound is refused as it comes, before it is converted, copied or joined to
// the link's folder, whatever the link's type.
TEST_F(FileArchiveBoundsTest, LinkTargetsLongerThanThePathBoundAreRefused)
{
    for (bool const hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        QByteArray bytes;
        struct archive* writer = CraftedTar::open(bytes, true);
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, "link");
        QByteArray const target(5000, 'a');
        if (hard) {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, target.constData());
        } else {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, target.constData());
        }
        archive_entry_set_perm(entry, 0644);
        archive_write_header(writer, entry);
        archive_entry_free(entry);
        CraftedTar::close(writer);

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QString const destination = path(hard ? QStringLiteral("hard") : QStringLiteral("symbolic"));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        EXPECT_FALSE(archive.readContents(destination));
        EXPECT_EQ(archive.errorString(), QStringLiteral("Refused link 'link': its target is longer than 4096 bytes"));
        EXPECT_TRUE(holdsNothing(destination));
    }
}

// A sparse file unpacks to any size from a few bytes; no archive of ours
// holds one, so it is refused before a byte of it is written.
TEST_F(FileArchiveBoundsTest, SparseFilesAreRefused)
{
    qint64 const declared = qint64(64) << 20;
    for (bool const gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "tar.gz" : "tar");
        QByteArray const bytes = craftedSparseTar("holes", declared, gzip);
        ASSERT_LT(bytes.size(), 4096);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QString const destination = path(gzip ? QStringLiteral("gz") : QStringLiteral("tar"));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, gzip ? FileArchive::TarGz : FileArchive::Tar,
                                 FileArchive::DefaultCompression));
        EXPECT_FALSE(archive.readContents(destination));
        EXPECT_EQ(archive.errorString(), QStringLiteral("Refused entry 'holes': it is a sparse file, which is not accepted"));
        EXPECT_TRUE(holdsNothing(destination));
    }
}

// Cancel stops a read in the middle of one large entry, not at its end.
TEST_F(FileArchiveBoundsTest, CancelStopsAnEntryWhileItIsCopied)
{
    QByteArray const bytes = archiveOf(FileArchive::Tar, {{"large", incompressibleBytes(8 << 20, 7)}});
    QString const destination = path(QStringLiteral("cancelled"));
    DestinationWatch watch{destination};
    watch.cancelAfter = 3;
    ProgressHandler handler(&DestinationWatch::report, nullptr, &watch);
    watch.handler = &handler;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    archive.setProgressHandler(&handler);
    ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::Tar, FileArchive::DefaultCompression));
    EXPECT_FALSE(archive.readContents(destination));
    EXPECT_EQ(archive.errorString(), QStringLiteral("Cancelled"));
    // Stopped within a block or two of the cancel.
    EXPECT_LT(buffer.pos(), qint64(1) << 20);
    EXPECT_TRUE(holdsNothing(destination));
}

// A write that fails says why in plain words, and leaves nothing behind.
TEST_F(FileArchiveBoundsTest, AFailedWriteSaysWhy)
{
    QByteArray const bytes = archiveOf(FileArchive::Tar, {{"large", incompressibleBytes(1 << 20, 7)}});
    QString const destination = path(QStringLiteral("full"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The limit is this process's: the extraction runs here, as it runs in
    // a reading process.
    FileArchive archive;
    archive.setReadInThisProcess(true);
    ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::Tar, FileArchive::DefaultCompression));
    bool read = true;
    {
        FileSizeLimit const limit(256 * 1024);
        ASSERT_TRUE(limit.isActive());
        read = archive.readContents(destination);
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(archive.errorString(), QStringLiteral("Cannot extract large: the file is larger than the system allows"));
    EXPECT_TRUE(holdsNothing(destination));
}

// Folders deeper than an extraction holds open at once unpack, branch and
// roll back whole like shallow ones.
TEST_F(FileArchiveBoundsTest, DeepFoldersUnpackAndRollBackWhole)
{
    QString const deep = QStringLiteral("d/").repeated(149) + QStringLiteral("d");
    QString const branch = QStringLiteral("d/").repeated(100) + QStringLiteral("e");
    Entries const entries{{deep + QStringLiteral("/a"), "a"}, {branch + QStringLiteral("/b"), "b"},
                          {deep + QStringLiteral("/c"), "c"}, {QStringLiteral("top"), "t"}};
    ArchiveReadLimits limits;
    limits.maxDepth = 0;
    limits.maxPathBytes = 0;
    for (bool const refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused at the end" : "whole");
        Entries all = entries;
        if (refused)
            all.emplace_back(QStringLiteral("../escaped"), "x");
        QBuffer buffer;
        buffer.setData(archiveOf(FileArchive::Tar, all));
        buffer.open(QIODevice::ReadOnly);
        QString const destination = path(refused ? QStringLiteral("refused") : QStringLiteral("whole"));
        FileArchive archive;
        archive.setReadLimits(limits);
        archive.setSyncToDisk(false);
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::Tar, FileArchive::DefaultCompression));
        EXPECT_EQ(archive.readContents(destination), !refused) << archive.errorString().toStdString();
        if (refused) {
            EXPECT_FALSE(QFileInfo::exists(destination));
            continue;
        }
        for (auto const& [name, data] : entries) {
            QFile file(destination + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(file.readAll(), data);
        }
    }
}

} // namespace

namespace {

// The bytes that decompressing the start of a gzip stream gives out: what a
// reader that took in only that start unpacked.
quint64 unpackedFromStart(QByteArray const& start)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return 0;
    QByteArray output(64 * 1024, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(start.constData()));
    stream.avail_in = uInt(start.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
    }
    quint64 const unpacked = stream.total_out;
    inflateEnd(&stream);
    return unpacked;
}

// Every entry below the folder, its path relative to it, sorted.
QStringList treeOf(QString const& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The headers that the tar reader takes whole while it reads an entry's
// header (pax extended and global headers, GNU long names and link targets)
// are unpacked like data, up to a megabyte each and dozens for each entry:
// the bytes that the decompression hands the reader count against the
// bounds as they are handed over, so that a run of such headers is stopped
// at the bound, not after it, whether the entries are then extracted,
// listed or passed on the way to another one.
TEST_F(FileArchiveBoundsTest, SpecialHeadersCountAgainstTheBounds)
{
    enum Read { Contents, List, SingleEntry };
    struct Case {
        char type;
        Read read;
        bool ratio; // bounded relative to the archive's size (a file's) rather than in total
        bool gzip;
    };
    std::vector<Case> cases;
    for (char const type : {'x', 'g', 'L', 'K'}) {
        for (Read const read : {Contents, List, SingleEntry})
            cases.push_back({type, read, false, true});
        cases.push_back({type, Contents, true, true});
        cases.push_back({type, Contents, false, false});
    }
    // A file is read a kilobyte at a time, which unpacks to hundreds of
    // kilobytes here; a stream is handed over in small blocks, so that what
    // it unpacked is known closely.
    constexpr int streamBlock = 64;
    // 8 MiB of headers in front of 4 empty entries.
    int const entries = 4;
    int const headers = 8;
    int const headerBytes = 256 * 1024;
    quint64 const whole = quint64(entries) * headers * headerBytes;
    std::map<std::pair<char, bool>, QByteArray> crafted;
    for (Case const& c : cases) {
        std::string const readName = c.read == Contents ? "contents" : c.read == List ? "list" : "single entry";
        SCOPED_TRACE(std::string(1, c.type) + " headers, " + readName + (c.ratio ? ", ratio" : ", total")
                     + (c.gzip ? ", tar.gz" : ", tar"));
        QByteArray& bytes = crafted[{c.type, c.gzip}];
        if (bytes.isEmpty())
            bytes = craftedSpecialHeadersTar(c.type, entries, headers, headerBytes, c.gzip);
        ArchiveReadLimits limits;
        limits.maxBytes = c.ratio ? 0 : quint64(1) << 20;
        limits.maxExpansion = c.ratio ? 50 : 0;
        quint64 const bound = c.ratio ? 50 * quint64(bytes.size()) + ArchiveReadLimits::expansionAllowance
                                      : limits.maxBytes;
        ASSERT_GT(whole, 3 * bound);
        QString const destination = path(QStringLiteral("out-%1").arg(&c - cases.data()));
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive::BlockSource source = [&buffer, block = QByteArray()](void const** data) mutable {
            block = buffer.read(streamBlock);
            *data = block.constData();
            return static_cast<unsigned long>(block.size());
        };
        FileArchive archive;
        archive.setReadLimits(limits);
        FileArchive::Format const format = c.gzip ? FileArchive::TarGz : FileArchive::Tar;
        ASSERT_TRUE(c.ratio ? archive.open(FileArchive::Read, buffer, format, FileArchive::DefaultCompression)
                            : archive.open(source, format));
        QStringList names;
        bool const read = c.read == Contents ? archive.readContents(destination)
                          : c.read == List   ? archive.listContents(names)
                                             : archive.readSingleEntry(QStringLiteral("wanted"), destination);
        EXPECT_FALSE(read);
        if (c.ratio) {
            EXPECT_TRUE(archive.errorString().startsWith(QStringLiteral("The archive unpacks to more than 50 times "
                                                                        "its own size")))
                << archive.errorString().toStdString();
        } else {
            EXPECT_EQ(archive.errorString(),
                      QStringLiteral("The archive unpacks to more than 1 MiB, the most that its reader accepts"));
        }
        // What was really unpacked: the stream that the input read so far
        // decompresses to, or the input itself.
        quint64 const unpacked = c.gzip ? unpackedFromStart(bytes.left(int(buffer.pos()))) : quint64(buffer.pos());
        EXPECT_LT(unpacked, bound + bound / 2);
        EXPECT_TRUE(holdsNothing(destination));
    }
}

// What counts the headers never refuses an archive whose data is within
// the bound, however many entries and long names it holds: ours, whose long
// names take headers of their own, and real ones of the tools, GNU long
// names and links, pax headers for every entry and names of any script.
TEST_F(FileArchiveBoundsTest, ArchivesWithLongNamesReadAtTheBound)
{
    // Ours: 300 files of 400 bytes under names of about 250 bytes, so that
    // their headers take four times the bytes of their data.
    Entries entries;
    for (int i = 0; i < 300; ++i) {
        QString const name = QStringLiteral("f%1/").arg(i % 7) + QString(40, QChar(0x00FC)) + QStringLiteral("-")
                             + QString(160, QLatin1Char('n')) + QString::number(i);
        entries.emplace_back(name, incompressibleBytes(400, unsigned(i)));
    }
    struct Case {
        char const* name;
        QByteArray bytes;
        FileArchive::Format format;
        quint64 unpacked; // the data of its files (and folders, none here)
        QStringList tree; // empty: ours, as written
    };
    QString const a = QString(120, QLatin1Char('a'));
    QString const longName = a + QLatin1Char('/') + QStringLiteral("\u00fc-long-name-").repeated(12) + QStringLiteral(".txt");
    QStringList const realTree{QStringLiteral("long"), QStringLiteral("long/") + a, QStringLiteral("long/") + longName,
                               QStringLiteral("long/\u00dcn\u00efc\u00f6d\u00e9.txt")};
    auto const real = [](char const* name) {
        QFile file(testDataPath(QStringLiteral("archives/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    Case const cases[] = {
        {"ours, tar.gz", archiveOf(FileArchive::TarGz, entries), FileArchive::TarGz, 300 * 400, {}},
        {"ours, tar", archiveOf(FileArchive::Tar, entries), FileArchive::Tar, 300 * 400, {}},
        {"GNU format", real("long_names_gnu.tar.gz"), FileArchive::TarGz, 13, realTree},
        {"POSIX format of GNU tar", real("long_names_posix.tar.gz"), FileArchive::TarGz, 13, realTree},
        {"pax format", real("long_names_pax.tar.gz"), FileArchive::TarGz, 13, realTree},
    };
    for (Case const& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        for (quint64 const maxBytes : {c.unpacked, c.unpacked - 1}) {
            SCOPED_TRACE(std::string(c.name) + ", bound " + std::to_string(maxBytes));
            QString const destination = path(QStringLiteral("long-%1-%2").arg(&c - cases).arg(maxBytes));
            ArchiveReadLimits limits;
            limits.maxBytes = maxBytes;
            QBuffer buffer;
            buffer.setData(c.bytes);
            buffer.open(QIODevice::ReadOnly);
            FileArchive archive;
            archive.setReadLimits(limits);
            archive.setSyncToDisk(false);
            ASSERT_TRUE(archive.open(FileArchive::Read, buffer, c.format, FileArchive::DefaultCompression));
            bool const read = archive.readContents(destination);
            if (maxBytes < c.unpacked) {
                EXPECT_FALSE(read);
                EXPECT_TRUE(archive.errorString().contains(
                    QStringLiteral("unpacks to more than %1 bytes").arg(maxBytes)))
                    << archive.errorString().toStdString();
                continue;
            }
            ASSERT_TRUE(read) << archive.errorString().toStdString();
            if (!c.tree.isEmpty()) {
                EXPECT_EQ(treeOf(destination), c.tree);
                continue;
            }
            for (auto const& [name, data] : entries) {
                QFile file(destination + QLatin1Char('/') + name);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
                EXPECT_EQ(file.readAll(), data);
            }
        }
        // The other reads take them within the bound as well.
        for (bool const list : {true, false}) {
            ArchiveReadLimits limits;
            limits.maxBytes = c.unpacked;
            QBuffer buffer;
            buffer.setData(c.bytes);
            buffer.open(QIODevice::ReadOnly);
            FileArchive archive;
            archive.setReadLimits(limits);
            ASSERT_TRUE(archive.open(FileArchive::Read, buffer, c.format, FileArchive::DefaultCompression));
            QStringList names;
            QString const wanted = c.tree.isEmpty() ? entries.back().first : QStringLiteral("long/") + longName;
            EXPECT_TRUE(list ? archive.listContents(names)
                             : archive.readSingleEntry(wanted, path(QStringLiteral("single-%1").arg(&c - cases))))
                << c.name << (list ? " listed: " : " single entry: ") << archive.errorString().toStdString();
        }
    }
}

} // namespace
