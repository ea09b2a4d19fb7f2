#include <gorvik_core/io/seven_zip_header_check.h>

#include "folder_holds_nothing.h"

#include <gorvik_core/io/file_archive.h>

#include <child_peak_memory.h>
#include <crafted_seven_zip.h>
#include <incompressible_bytes.h>
#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

namespace {

using CraftedSevenZip::Entry;

// The bounds of a reader that knows what its archives hold, as the fixture
// packs' reader sets them.
ArchiveReadLimits sevenZipPackLimits()
{
    ArchiveReadLimits limits;
    limits.maxEntries = 10000;
    limits.maxPathBytes = 255;
    limits.maxDepth = 4;
    limits.maxBytes = quint64(1) << 30;
    return limits;
}

// Extracts the archive, held in memory, into the destination; the error,
// empty when it read.
QString sevenZipExtracted(QByteArray const& bytes, ArchiveReadLimits const& limits, QString const& destination)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    archive.setReadLimits(limits);
    archive.setSyncToDisk(false);
    if (!archive.open(FileArchive::Read, buffer, FileArchive::SevenZip, FileArchive::DefaultCompression))
        return archive.errorString().isEmpty() ? QStringLiteral("not opened") : archive.errorString();
    bool const read = archive.readContents(destination);
    archive.close();
    return read ? QString() : archive.errorString();
}

QString sevenZipListed(QByteArray const& bytes, ArchiveReadLimits const& limits)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    archive.setReadLimits(limits);
    QStringList names;
    if (!archive.open(FileArchive::Read, buffer, FileArchive::SevenZip, FileArchive::DefaultCompression))
        return QStringLiteral("not opened");
    return archive.listContents(names) ? QString() : archive.errorString();
}

int sevenZipFilesBelow(QString const& folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// The archive with one byte changed.
QByteArray withByteFlipped(QByteArray bytes, int position)
{
    bytes[position] = char(bytes[position] ^ 0xFF);
    return bytes;
}

// The types of the entries as the archive library reads their headers.
std::vector<unsigned> libraryEntryTypes(QByteArray const& bytes)
{
    std::vector<unsigned> types;
    struct archive* reader = archive_read_new();
    archive_read_support_format_7zip(reader);
    if (archive_read_open_memory(reader, bytes.constData(), size_t(bytes.size())) == ARCHIVE_OK) {
        struct archive_entry* entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK)
            types.push_back(archive_entry_filetype(entry));
    }
    archive_read_free(reader);
    return types;
}

// A header of `count` packed streams, the first holding the data of the
// one entry "a" and the others empty, with a checksum each when asked.
QByteArray manyPackedStreamsHeader(QByteArray const& data, int count, bool checksums)
{
    using CraftedSevenZip::number;
    QByteArray h = QByteArray("\x01\x04\x06", 3) + number(0) + number(quint64(count)) + '\x09'
        + number(quint64(data.size())) + QByteArray(count - 1, '\0');
    if (checksums)
        h += QByteArray("\x0A\x01", 2) + QByteArray(4 * count, '\0');
    h += QByteArray("\x00\x07\x0B\x01\x00\x01\x01\x00\x0C", 9) + number(quint64(data.size())) + QByteArray("\x00\x00", 2);
    std::vector<Entry> const entries = {{"a", data}};
    return h + '\x05' + number(1) + CraftedSevenZip::namesProperty(entries)
        + CraftedSevenZip::attributesProperty(entries) + QByteArray("\x00\x00", 2);
}

class SevenZipHeaderCheckTest : public ::testing::Test
{
protected:
    QString path(QString const& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// What the header declares is refused with its cause before the archive
// library reads it: links, whose bodies the library would read whole with
// the header, entries, header sizes and data past the bounds, and damage.
// Nothing is extracted.
TEST_F(SevenZipHeaderCheckTest, CraftedHeadersAreRefusedWithTheirCause)
{
    QString const link = QStringLiteral("Refused entry 'link': it is a symbolic link, which is not accepted");
    std::vector<Entry> const files = {{"a", "alpha"}, {"folder", {}, false, CraftedSevenZip::folderAttributes},
                                      {"folder/b", "beta"}, {"empty", {}, false}};
    std::vector<Entry> withLink = files;
    withLink.push_back({"link", "a", true, CraftedSevenZip::linkAttributes});
    std::vector<Entry> elevenEmpty;
    for (int i = 0; i < 11; ++i)
        elevenEmpty.push_back({QByteArray("e") + QByteArray::number(i), {}, false});
    QByteArray const plain = CraftedSevenZip::archive(files, false);
    QByteArray const packed = CraftedSevenZip::archive(files, true);
    QByteArray const plainHeader = CraftedSevenZip::header(files);
    QByteArray const data = CraftedSevenZip::packedData(files);

    ArchiveReadLimits const limits = sevenZipPackLimits();
    ArchiveReadLimits tenEntries = limits;
    tenEntries.maxEntries = 10;
    ArchiveReadLimits oneKib = limits;
    oneKib.maxBytes = 1024;
    ArchiveReadLimits shortPaths = limits;
    shortPaths.maxEntries = 2;
    shortPaths.maxPathBytes = 10;
    QString const headerBound = QStringLiteral("The archive's header is larger than %1 bytes, the most that its reader "
                                               "accepts");
    QString const damaged = QStringLiteral("Cannot read the archive: its 7-Zip header is damaged");

    QByteArray moreNamesThanEntries = plainHeader;
    moreNamesThanEntries.replace(QByteArray("\x05\x04", 2), QByteArray("\x05\x03", 2));
    QByteArray randomPacked = incompressibleBytes(300, 7);

    struct Case {
        char const* name;
        QByteArray bytes;
        ArchiveReadLimits limits;
        QString error;
    };
    Case const cases[] = {
        {"symbolic link", CraftedSevenZip::archive(withLink, true), limits, link},
        {"symbolic link, plain header", CraftedSevenZip::archive(withLink, false), limits, link},
        {"reparse point", CraftedSevenZip::archive({{"link", "a", true, CraftedSevenZip::reparsePointAttributes}}, true),
         limits, link},
        {"link of the archive library", CraftedSevenZip::linkThroughLibrary("link", 100), limits, link},
        {"entries past the bound", CraftedSevenZip::archive(elevenEmpty, true), tenEntries,
         "The archive holds more than 10 entries, the most that its reader accepts"},
        {"data past the total",
         CraftedSevenZip::archive({{"small", "s"}, {"big", incompressibleBytes(2000, 7)}}, true), oneKib,
         "Refused entry 'big': the archive unpacks to more than 1 KiB, the most that its reader accepts"},
        {"header past its bound", CraftedSevenZip::archive({{QByteArray(40000, 'n'), "x"}}, false), shortPaths,
         headerBound.arg(SevenZipHeaderCheck::headerBound(shortPaths))},
        {"packed header declared past its bound",
         CraftedSevenZip::archive(data + CraftedSevenZip::lzma2Packed(plainHeader),
                                  CraftedSevenZip::encodedHeader(quint64(data.size()),
                                                                 quint64(CraftedSevenZip::lzma2Packed(plainHeader).size()),
                                                                 quint64(1) << 30, 0)),
         limits, headerBound.arg(SevenZipHeaderCheck::headerBound(limits))},
        {"encrypted header",
         CraftedSevenZip::archive(data + randomPacked,
                                  CraftedSevenZip::encodedHeader(quint64(data.size()), 300, 200, 0,
                                                                 QByteArray("\x24\x06\xF1\x07\x01\x02\x00\x00", 8))),
         limits, "Cannot read the archive: its 7-Zip header uses encryption, which is not accepted"},
        {"packed header that does not unpack",
         CraftedSevenZip::archive(data + randomPacked,
                                  CraftedSevenZip::encodedHeader(quint64(data.size()), 300, 200, 0)),
         limits, damaged + " (it does not unpack)"},
        {"packed header past the packed streams",
         CraftedSevenZip::archive(data, CraftedSevenZip::encodedHeader(quint64(data.size()), 300, 200, 0)), limits,
         damaged + " (its packed streams run into it)"},
        {"more names than entries", CraftedSevenZip::archive(data, moreNamesThanEntries), limits,
         damaged + " (its entries do not all have a name)"},
        {"start checksum wrong", withByteFlipped(plain, 10), limits, damaged + " (its start does not match its checksum)"},
        {"header checksum wrong", withByteFlipped(plain, plain.size() - 3), limits, damaged + " (it does not match its checksum)"},
        {"cut in the start", plain.left(20), limits, "Cannot read the archive: it is not a 7-Zip archive"},
        {"cut in the header", packed.left(packed.size() - 4), limits,
         "Cannot read the archive: it ends before its 7-Zip header"},
        {"packed streams past the bound without checksums",
         CraftedSevenZip::archive({{"a", "alpha"}}, manyPackedStreamsHeader("alpha", 640001, false), true), limits,
         damaged + " (it lists more packed streams than its entries may use)"},
        {"packed streams past the bound with checksums",
         CraftedSevenZip::archive({{"a", "alpha"}}, manyPackedStreamsHeader("alpha", 640001, true), true), limits,
         damaged + " (it lists more packed streams than its entries may use)"},
        {"BCJ2 side streams past the total",
         CraftedSevenZip::archive({{"a", "sixteen bytes..."}},
                                  CraftedSevenZip::bcj2Header("sixteen bytes...", 16, quint64(1) << 29), false),
         limits, "The archive unpacks to more than 1 GiB, the most that its reader accepts"},
        {"archive properties",
         CraftedSevenZip::archive(data, QByteArray("\x01\x02\x19\x01\x00\x00", 6) + plainHeader.mid(1)), limits,
         "Cannot read the archive: its 7-Zip header uses archive properties, which is not accepted"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const destination = path(QStringLiteral("out-%1").arg(&c - cases));
        EXPECT_EQ(sevenZipExtracted(c.bytes, c.limits, destination), c.error);
        EXPECT_TRUE(holdsNothing(destination));
        EXPECT_EQ(sevenZipListed(c.bytes, c.limits), c.error);
    }
    // The same files with no link read, whether their header is packed.
    for (QByteArray const& bytes : {plain, packed}) {
        QString const destination = path(QStringLiteral("files-%1").arg(bytes.size()));
        EXPECT_EQ(sevenZipExtracted(bytes, limits, destination), QString());
        EXPECT_EQ(sevenZipFilesBelow(destination), 3);
    }
}

// A link as the archive library reads it is refused, however the header
// gives it: by its mode alone (without the bit that says the attributes hold
// one), or in the tail of a property that the library reads by its contents
// where its declared size goes on, or after a property id of more than one
// byte's worth. The library sees the link in each, so a check that skipped it
// would let the library read the link's body whole with the header.
TEST_F(SevenZipHeaderCheckTest, LinksAsTheLibraryReadsThemAreRefused)
{
    using CraftedSevenZip::property;
    quint32 const modeOnlyLink = 0120777u << 16;
    std::vector<Entry> const visible = {{"link", "target"}, {"e", {}, false}};
    std::vector<Entry> linked = visible;
    linked[0].attributes = CraftedSevenZip::linkAttributes;
    QByteArray const hidden = CraftedSevenZip::attributesProperty(linked);
    QByteArray const emptyStream = CraftedSevenZip::emptyStreamBits(visible);
    QByteArray const emptyFile = CraftedSevenZip::emptyFileBits(visible);
    QByteArray const names = CraftedSevenZip::namesProperty(visible);
    // A property id of 0x80, which the library skips by the size 25 that
    // follows; read as a number, the id and the size are 0x19 (padding) of
    // a size that runs past the hidden attributes.
    QByteArray const wideId = QByteArray("\x80\x19", 2) + char(24 + hidden.size()) + QByteArray(24, '\0') + hidden;

    struct Case {
        char const* name;
        QByteArray properties;
        quint32 attributes;
    };
    Case const cases[] = {
        {"link by its mode alone", CraftedSevenZip::fileProperties({{"link", "target", true, modeOnlyLink}, {"e", {}, false}}),
         modeOnlyLink},
        {"attributes in the tail of the empty streams",
         property('\x0E', emptyStream + hidden) + property('\x0F', emptyFile) + names, 0},
        {"attributes in the tail of the empty files",
         property('\x0E', emptyStream) + property('\x0F', emptyFile + hidden) + names, 0},
        {"attributes in the tail of the times",
         property('\x0E', emptyStream) + property('\x0F', emptyFile)
             + property('\x14', QByteArray("\x01\x00", 2) + QByteArray(16, '\x01') + hidden) + names,
         0},
        {"attributes behind a wide property id",
         property('\x0E', emptyStream) + property('\x0F', emptyFile) + wideId + names, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries = visible;
        entries[0].attributes = c.attributes;
        QByteArray const plain = CraftedSevenZip::header(entries, c.properties);
        for (bool const packHeader : {false, true}) {
            QByteArray const bytes = CraftedSevenZip::archive(entries, plain, packHeader);
            std::vector<unsigned> const types = libraryEntryTypes(bytes);
            ASSERT_EQ(types.size(), 2u);
            ASSERT_EQ(types[0], unsigned(AE_IFLNK));
            QString const destination = path(QStringLiteral("out-%1-%2").arg(&c - cases).arg(packHeader));
            QString const refusal = QStringLiteral("Refused entry 'link': it is a symbolic link, which is not accepted");
            EXPECT_EQ(sevenZipExtracted(bytes, sevenZipPackLimits(), destination), refusal);
            EXPECT_TRUE(holdsNothing(destination));
            EXPECT_EQ(sevenZipListed(bytes, sevenZipPackLimits()), refusal);
        }
    }
}

// A link's body and a header of more entries than the bound cost the
// archive library its memory while it reads the header: a 64 MiB link
// target from a few kilobytes, 500,000 entries (whose header is larger than
// the entry bound's worth) from a few hundred. Both are refused before it
// reads the header, in a child process whose peak memory shows what the
// read spent: some 560 MB and 100 MB when the library reads them. So are
// more packed streams than the entries may use, from a header that fits
// its bound, for which the library sets aside some 134 MB.
TEST_F(SevenZipHeaderCheckTest, LinksAndEntriesPastTheBoundCostNothingToRefuse)
{
    QByteArray manyEntries;
    {
        QBuffer buffer(&manyEntries);
        buffer.open(QIODevice::WriteOnly);
        FileArchive writer;
        ASSERT_TRUE(writer.open(FileArchive::Write, buffer, FileArchive::SevenZip, FileArchive::Lzma2Compression));
        for (int i = 0; i < 500000; ++i)
            ASSERT_TRUE(writer.touchEntry(QStringLiteral("e%1").arg(i)));
        ASSERT_TRUE(writer.close());
    }
    struct Case {
        char const* name;
        QByteArray bytes;
        QString error;
    };
    Case const cases[] = {
        {"link of 64 MiB", CraftedSevenZip::linkThroughLibrary("link", qint64(64) << 20),
         "Refused entry 'link': it is a symbolic link, which is not accepted"},
        {"500,000 entries", manyEntries,
         QStringLiteral("The archive's header is larger than %1 bytes, the most that its reader accepts")
             .arg(SevenZipHeaderCheck::headerBound(sevenZipPackLimits()))},
        {"6,465,000 empty packed streams",
         CraftedSevenZip::archive({{"a", "alpha"}}, manyPackedStreamsHeader("alpha", 6465000, false), true),
         "Cannot read the archive: its 7-Zip header is damaged (it lists more packed streams than its entries may use)"},
    };
    qint64 const most = qint64(24) << 20;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), 1 << 20);
        QString const destination = path(QStringLiteral("out-%1").arg(&c - cases));
        ChildPeakMemory const run
            = ChildPeakMemory::run([&]() { return sevenZipExtracted(c.bytes, sevenZipPackLimits(), destination).toUtf8(); });
        ASSERT_TRUE(run.exited);
        ASSERT_TRUE(run.measured) << "the peak resident size cannot be set back or read here";
        EXPECT_EQ(QString::fromUtf8(run.answer), c.error);
        EXPECT_LT(run.peakGrowth, most);
        EXPECT_TRUE(holdsNothing(destination));
    }
}

// Our writer's archives at the bounds read back, with regular data and
// random, entries of the longest paths and as many as the bound allows; one
// entry more is refused by the entry bound.
TEST_F(SevenZipHeaderCheckTest, OurWritersArchivesAtTheBoundsReadBack)
{
    ArchiveReadLimits const limits = sevenZipPackLimits();
    auto const nameOf = [](int i) {
        QString const start = QStringLiteral("%1-").arg(i, 5, 10, QLatin1Char('0'));
        return start + QString(255 - start.size(), QLatin1Char('n'));
    };
    for (FileArchive::Compression const compression : {FileArchive::Lzma2Compression, FileArchive::DefaultCompression}) {
        for (int const count : {int(limits.maxEntries), int(limits.maxEntries) + 1}) {
            SCOPED_TRACE(std::to_string(compression) + ", " + std::to_string(count) + " entries");
            QByteArray bytes;
            {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                FileArchive writer;
                ASSERT_TRUE(writer.open(FileArchive::Write, buffer, FileArchive::SevenZip, compression));
                ASSERT_TRUE(writer.addEntry(QByteArray(4 << 20, '\0'), nameOf(0)));
                ASSERT_TRUE(writer.addEntry(incompressibleBytes(1 << 20, 7), nameOf(1)));
                for (int i = 2; i < count; ++i) {
                    ASSERT_TRUE(i % 100 == 0 ? writer.addEntry(incompressibleBytes(100, unsigned(i)), nameOf(i))
                                             : writer.touchEntry(nameOf(i)));
                }
                ASSERT_TRUE(writer.close());
            }
            QString const destination = path(QStringLiteral("out-%1-%2").arg(int(compression)).arg(count));
            if (count > int(limits.maxEntries)) {
                EXPECT_EQ(sevenZipListed(bytes, limits),
                          "The archive holds more than 10000 entries, the most that its reader accepts");
                continue;
            }
            EXPECT_EQ(sevenZipExtracted(bytes, limits, destination), QString());
            EXPECT_EQ(sevenZipFilesBelow(destination), count);
            EXPECT_EQ(QFileInfo(destination + QLatin1Char('/') + nameOf(0)).size(), 4 << 20);
        }
    }
}

// The header lies at the archive's end, out of reach of a stream before
// the archive library reads on: a 7-Zip archive is not read from one.
TEST_F(SevenZipHeaderCheckTest, AStreamIsRefusedForItsHeaderCannotBeCheckedFirst)
{
    QByteArray const bytes = CraftedSevenZip::archive({{"a", "alpha"}}, true);
    bool given = false;
    FileArchive::BlockSource source = [&](void const** block) {
        *block = bytes.constData();
        unsigned long const length = given ? 0 : static_cast<unsigned long>(bytes.size());
        given = true;
        return length;
    };
    FileArchive archive;
    ASSERT_TRUE(archive.open(source, FileArchive::SevenZip));
    EXPECT_FALSE(archive.readContents(path("out")));
    EXPECT_EQ(archive.errorString(), QStringLiteral("Cannot read the archive: a 7-Zip archive is read from a file only"));
    EXPECT_TRUE(holdsNothing(path("out")));
}

// Every cut of an archive, and every byte of its header changed, is read or
// refused with a cause; the device is left where it was.
TEST_F(SevenZipHeaderCheckTest, CutAndChangedArchivesAreRefusedCleanly)
{
    std::vector<Entry> const files = {{"a", "alpha"}, {"d", {}, false, CraftedSevenZip::folderAttributes},
                                      {"d/b", "beta"}, {"e", {}, false}};
    QByteArray ours;
    {
        QBuffer buffer(&ours);
        buffer.open(QIODevice::WriteOnly);
        FileArchive writer;
        ASSERT_TRUE(writer.open(FileArchive::Write, buffer, FileArchive::SevenZip, FileArchive::Lzma2Compression));
        ASSERT_TRUE(writer.addEntry(QByteArray("alpha"), QStringLiteral("a")));
        ASSERT_TRUE(writer.touchEntry(QStringLiteral("e")));
        ASSERT_TRUE(writer.close());
    }
    for (QByteArray const& whole : {ours, CraftedSevenZip::archive(files, false), CraftedSevenZip::archive(files, true)}) {
        QByteArray const prefix("PREFIX");
        auto const check = [&](QByteArray const& bytes) {
            QBuffer buffer;
            buffer.setData(prefix + bytes);
            buffer.open(QIODevice::ReadOnly);
            buffer.seek(3);
            SevenZipHeaderCheck header(sevenZipPackLimits());
            bool const ok = header.check(buffer, prefix.size());
            EXPECT_EQ(buffer.pos(), 3);
            EXPECT_EQ(ok, header.refusal().isEmpty()) << header.refusal().toStdString();
            return ok;
        };
        EXPECT_TRUE(check(whole));
        for (int size = 0; size < whole.size(); ++size)
            EXPECT_FALSE(check(whole.left(size))) << size;
        for (int position = 32; position < whole.size(); ++position)
            check(withByteFlipped(whole, position));
    }
}

} // namespace
