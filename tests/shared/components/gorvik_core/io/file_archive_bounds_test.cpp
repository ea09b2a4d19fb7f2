#include <gorvik_core/io/file_archive.h>

#include <gorvik_core/progress_handler.h>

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
#include <string>
#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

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
    auto const append = [](struct archive*, void* clientData, void const* buffer, size_t length) -> la_ssize_t {
        static_cast<QByteArray*>(clientData)->append(static_cast<char const*>(buffer), int(length));
        return la_ssize_t(length);
    };
    archive_write_open(writer, &bytes, nullptr, append, nullptr);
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

bool isEmptyOrMissing(QString const& folder)
{
    return !QFileInfo::exists(folder) || QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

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
        EXPECT_TRUE(isEmptyOrMissing(destination));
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
            EXPECT_TRUE(isEmptyOrMissing(destination));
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
            EXPECT_TRUE(isEmptyOrMissing(destination));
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
        EXPECT_TRUE(isEmptyOrMissing(destination));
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
        EXPECT_TRUE(isEmptyOrMissing(destination));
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
    EXPECT_TRUE(isEmptyOrMissing(destination));
}

// A write that fails says why in plain words, and leaves nothing behind.
TEST_F(FileArchiveBoundsTest, AFailedWriteSaysWhy)
{
    QByteArray const bytes = archiveOf(FileArchive::Tar, {{"large", incompressibleBytes(1 << 20, 7)}});
    QString const destination = path(QStringLiteral("full"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::Tar, FileArchive::DefaultCompression));
    bool read = true;
    {
        FileSizeLimit const limit(256 * 1024);
        ASSERT_TRUE(limit.isActive());
        read = archive.readContents(destination);
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(archive.errorString(), QStringLiteral("Cannot extract large: the file is larger than the system allows"));
    EXPECT_TRUE(isEmptyOrMissing(destination));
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
