/*
 * Checks that an extraction is all or nothing when a gzip stream is damaged or a link lies in the
 * destination. archiveOf packs entries in memory, a test alters the bytes or plants a link, and
 * the result is read back through a device, a block function or a file path. readTree then turns
 * folders into maps that can be compared with the state before the read or with the packed
 * entries. The entry list is shared by the gzip tests, and one of its names is also put in the
 * destination beforehand, so a premature overwrite shows up.
 */
#include <gorvik_core/io/file_archive.h>

#include <incompressible_bytes.h>
#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace FileArchiveIntegrityTestCases {

namespace {

using Tree = std::map<QString, QByteArray>;
// Takes the place of a link's content in a Tree, so a link left in a folder does not compare equal
// to the file it points to.
QByteArray const LinkMark("<link>");

// An unreadable or absent file gives the same empty array as an empty file, so a caller that cares
// about existence has to check it separately.
QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first. The ASSERT macros return from this helper only, so after a
// failure here the calling test goes on.
void writeFile(QString const& path, QByteArray const& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every file and link below root by relative path; folders are left out.
Tree readTree(QString const& root)
{
    Tree tree;
    // QDir::System makes the iterator report links whose target is missing. Without FollowSymlinks
    // it does not descend into linked folders, so nothing outside root gets into the tree.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QFileInfo const info = it.fileInfo();
        // The link test comes before the read because opening a link would return its target's
        // bytes.
        tree[QDir(root).relativeFilePath(info.filePath())] = info.isSymLink() ? LinkMark : readFile(info.filePath());
    }
    return tree;
}

// An archive of the entries written by our own writer.
QByteArray archiveOf(std::vector<std::pair<QString, QByteArray>> const& entries, FileArchive::Format format,
                     FileArchive::Compression compression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    EXPECT_TRUE(archive.open(FileArchive::Write, buffer, format, compression));
    for (auto const& [name, data] : entries)
        EXPECT_TRUE(archive.addEntry(data, name));
    // The bytes are complete only after close(): a gzip stream gets its checksum and length at its
    // very end.
    EXPECT_TRUE(archive.close());
    return bytes;
}

// The little-endian word of the gzip trailer `fromEnd` bytes before the end, changed by delta.
QByteArray withTrailerWord(QByteArray bytes, int fromEnd, quint32 delta)
{
    // A gzip stream ends with a four-byte checksum and then the four-byte length of the unpacked
    // data, so 8 addresses the checksum and 4 the length. The array must hold at least fromEnd
    // bytes.
    int const at = bytes.size() - fromEnd;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    // Unsigned arithmetic wraps, so a delta of quint32(-1) lowers the stored word by one.
    value += delta;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

class FileArchiveIntegrityTest : public ::testing::Test
{
protected:
    QString path(QString const& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

QByteArray const kFirst = incompressibleBytes(30000, 1);
QByteArray const kSecond = incompressibleBytes(5000, 2);
// The values are copied from kFirst and kSecond during static initialisation, which runs from top
// to bottom within a file, so those two have to stay above this list.
std::vector<std::pair<QString, QByteArray>> const kEntries = {
    {"archive.hfb/Values.hfb", kFirst},
    {"archive.hfb/.marker", "marker"},
    {"old.txt", kSecond},
};

// Project files (a header, then a gzip stream of level 0) and bundles
// (tar.gz at the default level) damaged inside their stored data or trailer.
TEST_F(FileArchiveIntegrityTest, DamagedGzipIsRefusedAndNothingIsExtracted)
{
    QByteArray const header(22, 'H');
    QByteArray const project = archiveOf(kEntries, FileArchive::TarGz, FileArchive::GzipLevel0);
    QByteArray const bundle = archiveOf(kEntries, FileArchive::TarGz, FileArchive::DefaultCompression);
    // Looks for 64 bytes of the first entry, taken from its offset 1000, to learn where its data
    // lies in the stream. indexOf gives -1 if they are not there in one piece.
    int const stored = project.indexOf(kFirst.mid(1000, 64));
    ASSERT_GT(stored, 0) << "level 0 stores the data as it is";
    QByteArray flippedProject = project;
    // Offset 7 is inside the 64 bytes just found, so only file data changes. The framing of the
    // stored block stays valid, and the checksum in the trailer is what gives the damage away.
    flippedProject[stored + 7] = char(~flippedProject[stored + 7]);
    QByteArray flippedBundle = bundle;
    // The middle of the file is far from both the gzip header and the trailer, so the flip hits
    // the compressed data.
    flippedBundle[bundle.size() / 2] = char(~flippedBundle[bundle.size() / 2]);

    struct Case {
        char const* name;
        QByteArray bytes;
        bool withHeader;
    } const cases[] = {
        {"project file with a byte of stored data flipped", flippedProject, true},
        {"project file with the trailer's length changed", withTrailerWord(project, 4, 1), true},
        {"project file with the trailer's checksum changed", withTrailerWord(project, 8, 0x100), true},
        {"bundle with a byte flipped", flippedBundle, false},
        {"bundle with the trailer's length changed", withTrailerWord(bundle, 4, quint32(-1)), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const file = c.withHeader ? header + c.bytes : c.bytes;
        // An older extraction's file that the archive would replace.
        QString const destination = path("out");
        writeFile(destination + "/old.txt", "previous");
        Tree const before = readTree(destination);

        QBuffer device;
        device.setData(file);
        device.open(QIODevice::ReadOnly);
        // The archive is read from the device's current position, which has to be the first byte
        // after the 22-byte header.
        device.seek(c.withHeader ? header.size() : 0);
        FileArchive archive;
        // Opening succeeds for each damaged input; the damage is reported by the read that
        // follows.
        ASSERT_TRUE(archive.open(FileArchive::Read, device, FileArchive::TarGz, FileArchive::DefaultCompression));
        EXPECT_FALSE(archive.readContents(destination));
        EXPECT_TRUE(archive.errorString().contains("Damaged file")) << archive.errorString().toStdString();
        EXPECT_EQ(readTree(destination), before) << "nothing is loaded";
        // readTree leaves folders out, so this listing is what would reveal an empty or hidden
        // folder left behind by the failed read.
        EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"old.txt"});
        archive.close();

        // The same through a source that cannot seek, in small blocks.
        int offset = c.withHeader ? header.size() : 0;
        // Hands out at most 333 bytes a call and returns 0 once offset has reached the end. A rest
        // of 700 bytes goes out as 333, 333, 34 and then 0.
        FileArchive::BlockSource source = [&](void const** block) -> unsigned long {
            int const length = std::min(333, file.size() - offset);
            *block = file.constData() + offset;
            offset += length;
            return static_cast<unsigned long>(length);
        };
        EXPECT_FALSE(FileArchive::readContents(path("streamed"), source, FileArchive::TarGz));
        EXPECT_FALSE(QFileInfo::exists(path("streamed")));

        // These calls take a path and no start offset, so they are tried only on files that begin
        // with the archive itself.
        if (!c.withHeader) {
            writeFile(path("bundle.tar.gz"), file);
            QStringList names;
            EXPECT_FALSE(FileArchive::listContents(path("bundle.tar.gz"), names));
            // The entry wanted comes first: the damage lies after it.
            EXPECT_FALSE(FileArchive::readSingleEntry(path("bundle.tar.gz"), "archive.hfb/Values.hfb", path("one")));
            EXPECT_FALSE(QFileInfo::exists(path("one")));
        }
    }
    // Undamaged, both extract whole.
    for (QByteArray const& whole : {project, bundle}) {
        // Removes the first round's files; otherwise the second archive could pass on what the
        // first one had extracted.
        QDir(path("whole")).removeRecursively();
        writeFile(path("whole.tar.gz"), whole);
        EXPECT_TRUE(FileArchive::readContents(path("whole"), path("whole.tar.gz"), FileArchive::TarGz));
        EXPECT_EQ(readTree(path("whole")),
                  Tree({{"archive.hfb/Values.hfb", kFirst}, {"archive.hfb/.marker", "marker"}, {"old.txt", kSecond}}));
    }
}

// A caller that asks for TarGz also gets an uncompressed tar read, so the format names what is
// accepted and does not demand compression.
TEST_F(FileArchiveIntegrityTest, PlainTarStillReadsAsGzipCompressed)
{
    writeFile(path("plain.tar"), archiveOf(kEntries, FileArchive::Tar, FileArchive::DefaultCompression));
    EXPECT_TRUE(FileArchive::readContents(path("out"), path("plain.tar"), FileArchive::TarGz));
    EXPECT_EQ(readFile(path("out/old.txt")), kSecond);
}

// A link planted in the destination never redirects a write: on the way to
// an entry it refuses the extraction, at a file's place it is replaced.
TEST_F(FileArchiveIntegrityTest, LinksInTheDestinationAreNeverFollowed)
{
    struct Case {
        char const* name;
        char const* link;   // planted in the destination
        char const* target; // the link's target, below the outside folder
        char const* entry;
        bool refused;
    } const cases[] = {
        {"link to a folder on the way", "sub", "", "sub/evil.txt", true},
        {"link to a folder deeper on the way", "a/sub", "", "a/sub/b/evil.txt", true},
        {"link to a file at the file's place", "evil.txt", "kept.txt", "evil.txt", false},
        {"dangling link at the file's place", "evil.txt", "missing.txt", "evil.txt", false},
    };
    for (Case const& c : cases) {
        for (FileArchive::Format format : {FileArchive::Tar, FileArchive::TarGz}) {
            for (bool single : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (format == FileArchive::Tar ? ", tar" : ", tar.gz") +
                             (single ? ", one entry" : ", all"));
                // Each combination gets its own folder, because a successful run replaces the
                // planted link and the next run needs it again.
                QTemporaryDir dir;
                QString const outside = dir.filePath("outside");
                QString const destination = dir.filePath("dest");
                writeFile(outside + "/kept.txt", "outside content");
                QString const link = destination + "/" + c.link;
                ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
                // QFile::link does not need an existing target, which is how the dangling case is
                // made. An empty target yields the outside folder itself.
                ASSERT_TRUE(QFile::link(outside + "/" + c.target, link));
                // "first.txt" stands before the entry under test, so it would be in the
                // destination if entries were put in place one by one as they were read.
                writeFile(dir.filePath("a.tar"),
                          archiveOf({{"first.txt", "first"}, {c.entry, "payload"}}, format, FileArchive::DefaultCompression));

                FileArchive archive;
                QFile file(dir.filePath("a.tar"));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                ASSERT_TRUE(archive.open(FileArchive::Read, file, format, FileArchive::DefaultCompression));
                bool const ok = single ? archive.readSingleEntry(c.entry, destination) : archive.readContents(destination);
                EXPECT_EQ(ok, !c.refused) << archive.errorString().toStdString();
                // Comparing the whole tree covers both ways of following a link: changing kept.txt
                // and creating missing.txt.
                EXPECT_EQ(readTree(outside), Tree({{"kept.txt", "outside content"}})) << "nothing written outside";
                Tree const extracted = readTree(destination);
                if (c.refused) {
                    EXPECT_TRUE(archive.errorString().startsWith("Refused")) << archive.errorString().toStdString();
                    EXPECT_EQ(extracted.count("first.txt"), 0u) << "an extraction is all or nothing";
                    // A refusal leaves the planted link as it was; it is not cleared away to make
                    // room.
                    EXPECT_TRUE(QFileInfo(link).isSymLink());
                } else {
                    EXPECT_EQ(extracted.at(c.entry), QByteArray("payload"));
                    EXPECT_FALSE(QFileInfo(link).isSymLink());
                }
                // The pattern matches the hidden working folders of an extraction. readTree would
                // overlook an empty one, so they are looked for by name, after successes and
                // refusals alike.
                EXPECT_EQ(QDir(destination).entryList({".extracting-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
            }
        }
    }
}

} // namespace

} // namespace FileArchiveIntegrityTestCases
