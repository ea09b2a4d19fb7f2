/*
 * Checks project files and the working folders they expand into, on a real file system: the
 * header, packing, expanding, locking, pruning and clean-up. A typical test packs a known tree
 * with one project object, opens the file with another and compares the folder it finds with the
 * tree it expects. A folder's name follows from the file's path and one fixed UUID, so a test can
 * work out the folder in advance and fill, lock or damage it first. Lock files decide who owns a
 * folder, which makes the lifetime of the project objects part of what is tested.
 */
#include "crafted_tar_gz.h"
#include "crafted_project_file.h"
#include "scratch_project.h"

#include <main/project/project_file_format.h>
#include <os/file_system.h>

#include <qt_printers.h>
#include <test_database.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace HalcyteProjectTestCases {

QUuid const kUuid(QStringLiteral("{6f1c2a3e-0b4d-4e5f-8a9b-0c1d2e3f4a5b}"));
// The same UUID as raw bytes, written out by hand so that the header's byte order is checked
// against a constant and not against a second conversion.
QByteArray const kUuidBytes = QByteArray::fromHex("6f1c2a3e0b4d4e5f8a9b0c1d2e3f4a5b");

// Relative path to content; a path ending in "/" is a folder.
using Tree = std::map<QString, QByteArray>;

// Covers what a packer could drop or alter: dot files, an empty file, nested folders and a file of
// 70000 bytes, more than the 65535 that one stored deflate block can hold. Folders are entries of
// their own because readTree reports them too.
Tree const kTree{
    {QStringLiteral("archive.hfb/"), {}},
    {QStringLiteral("archive.hfb/.quorvel_project"), "marker"},
    {QStringLiteral("archive.hfb/Panels.hfb"), "panel array"},
    {QStringLiteral("archive.hfb/nested/"), {}},
    {QStringLiteral("archive.hfb/nested/deep.hfb"), QByteArray(70000, 'x')},
    {QStringLiteral("archive.hfb/empty.hfb"), {}},
    {QStringLiteral("resources/"), {}},
    {QStringLiteral("resources/.hidden"), "hidden resource"},
    {QStringLiteral("resources/images/"), {}},
    {QStringLiteral("resources/images/logo.png"), "png bytes"},
};

Tree withoutResources(Tree tree)
{
    // erase returns the iterator after the removed entry, so the loop advances exactly once either
    // way; incrementing an erased iterator would be undefined. The tree is taken by value, which
    // leaves the caller's copy whole.
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.startsWith(QLatin1String("resources/")) ? tree.erase(it) : std::next(it);
    return tree;
}

// Writes on top of what is there and clears nothing. The ASSERTs leave this function alone, so
// callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void writeTree(QString const& root, Tree const& tree)
{
    // The map's order puts a folder before its contents, "resources/" ahead of "resources/a", so a
    // folder that is listed exists by the time its files are opened.
    for (auto const& [path, content] : tree) {
        if (path.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + path));
            continue;
        }
        QFile file(root + QLatin1Char('/') + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(content), content.size());
    }
}

// Everything below root, hidden entries included, the lock file left out.
Tree readTree(QString const& root)
{
    Tree tree;
    QDir const dir(root);
    // Hidden and System are needed because the default listing skips dot files, and with them the
    // database marker and anything planted under a hidden name.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString const path = it.next();
        QString const relative = dir.relativeFilePath(path);
        // The path compared is relative to the root, so a lock file deeper in the tree would still
        // be reported.
        if (relative == QLatin1String(ProjectWorkingFolder::lockFileName))
            continue;
        if (it.fileInfo().isDir()) {
            // Indexing alone creates the entry, with empty content, in the form a Tree uses for
            // folders.
            tree[relative + QLatin1Char('/')];
        } else {
            QFile file(path);
            // A file that cannot be read gets a content of its own, since an empty one would pass
            // for an empty file.
            tree[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
    }
    return tree;
}

// An unreadable or missing file gives the same result as an empty one, so a check that depends on
// the difference must look at the size or compare with known content.
QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray header(QUuid const& uuid = kUuid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Halcyte::writeProjectHeader(buffer, uuid);
    return bytes;
}

// A lock written by a process that no longer runs.
void writeStaleLock(QString const& folder)
{
    // The three lines are those of a QLockFile: process id, application and host, the host left
    // blank here. The id is 2^31 - 2, far beyond the ids that Linux hands out.
    writeFile(folder + QStringLiteral("/.lock"), "2147483646\nghost\n\n");
}

// Runs a system tool on the input; empty output and a failure when it is missing or fails.
bool runTool(QString const& program, QStringList const& arguments, QByteArray const& input, QByteArray& output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    process.write(input);
    // Closing the channel gives the tool its end of input once the data has been written; without
    // it, gzip and tar would wait for more until the timeout below.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return false;
    output = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a tool that crashed has to be
    // ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Working folders below the test's folder, made with a fixed test UUID.
class HalcyteProjectTest : public ::testing::Test
{
protected:
    QString root() const { return m_temp.path(); }
    QString parent() const { return m_temp.path() + QStringLiteral("/working_folder/"); }
    QString path(char const* name) const { return m_temp.path() + QLatin1Char('/') + QLatin1String(name); }

    // Each call makes a new object with the same parent and UUID, so two of them opening the same
    // path compete for the same folder, as two running copies of the program would.
    std::unique_ptr<ScratchProject> project() const { return std::make_unique<ScratchProject>(parent(), kUuid); }

    // Packs the tree into the file at target with a project of its own,
    // which stays open (and its folder locked) until the test ends.
    void pack(Tree const& tree, QString const& target)
    {
        m_packers.push_back(project());
        ScratchProject& packer = *m_packers.back();
        // A folder of its own; the header still carries kUuid.
        ASSERT_TRUE(packer.createWorkingFolder(QUuid::createUuid(), QString(), nullptr));
        ASSERT_NO_FATAL_FAILURE(writeTree(packer.workingFolder(), tree));
        ASSERT_TRUE(packer.compressWorkingFolder(target, nullptr)) << packer.lastError().toStdString();
    }

    QByteArray packed(Tree const& tree)
    {
        // The name is fixed, so a second call overwrites the first file; the bytes are returned
        // for that reason. The packing folders do not clash, because each has a random UUID.
        QString const target = path("packed.qvp");
        pack(tree, target);
        return fileBytes(target);
    }

    // The folder a file at path expands into.
    QString folderFor(QString const& file) const
    {
        // Holds for files whose header carries kUuid, which is what pack() writes. It works out
        // the name and creates nothing.
        return parent() + ProjectWorkingFolder::workingFolderName(file, kUuid);
    }

    // The folders below the parent, hidden ones included.
    QStringList workingFolders() const
    {
        return QDir(parent()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Members are destroyed in reverse order, so the packers let go of their folders and locks
    // before the temporary directory around them is deleted.
    QTemporaryDir m_temp;
    std::vector<std::unique_ptr<ScratchProject>> m_packers;
};

// The layout is 4 bytes of magic, 2 of version, here zero, and 16 of UUID, 22 in all. Later tests
// build their files with header(), so this check is what they rest on.
TEST_F(HalcyteProjectTest, HeaderIsMagicVersionAndUuidInNetworkOrder)
{
    EXPECT_EQ(header().toHex(), (QByteArray("QvPr") + QByteArray(2, '\0') + kUuidBytes).toHex());
    EXPECT_EQ(header().size(), Halcyte::projectHeaderSize);
}

TEST_F(HalcyteProjectTest, ReadsTheHeaderOrTellsWhyNot)
{
    // The results fall into three groups: 22, the number of bytes read, for a good header; -1 with
    // a message for one that is wrong; -2 without a message for one that ends too early. The magic
    // is judged as soon as it is there: four wrong bytes give -1, the four right ones alone give
    // -2. Versions ffff and 0100 show that both bytes count.
    QByteArray const good = header();
    struct Case {
        char const* name;
        QByteArray bytes;
        int result;
        char const* error;
    } const cases[] = {
        {"complete", good, 22, ""},
        {"followed by the archive", good + "\x1f\x8b", 22, ""},
        {"wrong magic", QByteArray("QvPs") + good.mid(4), -1, "Unrecognised file format"},
        {"wrong magic, short", QByteArray("PK\3\4"), -1, "Unrecognised file format"},
        {"version 1", good.left(4) + QByteArray::fromHex("0001") + good.mid(6), -1, "File format is too new"},
        {"version -1", good.left(4) + QByteArray::fromHex("ffff") + good.mid(6), -1, "File format is too new"},
        {"version 256", good.left(4) + QByteArray::fromHex("0100") + good.mid(6), -1, "File format is too new"},
        {"empty", QByteArray(), -2, ""},
        {"inside the magic", good.left(3), -2, ""},
        {"magic only", good.left(4), -2, ""},
        {"inside the version", good.left(5), -2, ""},
        {"no uuid", good.left(6), -2, ""},
        {"one byte short", good.left(21), -2, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // QBuffer needs an array it may modify, and the cases are const.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QUuid uuid;
        QString error;
        EXPECT_EQ(ScratchProject(parent(), kUuid).readHeader(buffer, uuid, error), c.result);
        EXPECT_EQ(error, QLatin1String(c.error));
        if (c.result > 0) {
            EXPECT_EQ(uuid, kUuid);
            // The device must stand right behind the header, since the archive is read from there.
            EXPECT_EQ(buffer.pos(), 22);
        }
    }
}

// A device that fails every read after its first bytes.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(QByteArray data)
        : m_data(std::move(data))
    {
    }

protected:
    // Hands out the data it was given and then reports an error, not an end of file. With 6 bytes
    // and a reader that asks for 4, 2 and 16, the first two requests succeed and the third gets
    // -1.
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 const n = qMin(maxSize, qint64(m_data.size()) - m_offset);
        if (n <= 0)
            return -1;
        std::memcpy(data, m_data.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    qint64 writeData(char const*, qint64) override { return -1; }
    bool isSequential() const override { return true; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

TEST_F(HalcyteProjectTest, AReadErrorInsideTheUuidIsAnUnreadableHeader)
{
    FailingDevice device(header().left(6));
    // Unbuffered, so that the reader's requests reach readData as they are made instead of being
    // merged into one larger read ahead.
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QUuid uuid;
    QString error;
    // The same six bytes from a plain buffer give -2 and no message in the test before; a failing
    // device must not be taken for a short file.
    EXPECT_EQ(ScratchProject(parent(), kUuid).readHeader(device, uuid, error), -1);
    EXPECT_EQ(error, QStringLiteral("Error parsing file header"));
}

// Without a path the name is the bare UUID. With one, a dash and the 32 hex digits of the path's
// MD5 follow, which gives two copies of one project separate folders. The digest is written out
// because folders left on disk are found again by this name.
TEST_F(HalcyteProjectTest, FolderNamesAreTheBracedUuidAndTheMd5OfThePath)
{
    struct Case {
        char const* path;
        char const* name;
    } const cases[] = {
        {"", "{6f1c2a3e-0b4d-4e5f-8a9b-0c1d2e3f4a5b}"},
        {"/projects/show.qvp", "{6f1c2a3e-0b4d-4e5f-8a9b-0c1d2e3f4a5b}-58859c38e4d69c248cc231d1bab6b762"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ProjectWorkingFolder::workingFolderName(QString::fromUtf8(c.path), kUuid), QLatin1String(c.name));
    }
    // The digest is of the path's UTF-8 bytes.
    QString const unicode = QStringLiteral("/proj\u00e9ts/show.qvp");
    // The accented letter takes two bytes in UTF-8 and one in Latin-1, so hashing the path in the
    // wrong encoding would give another name.
    EXPECT_TRUE(ProjectWorkingFolder::workingFolderName(unicode, kUuid)
                    .endsWith(QString::fromLatin1(
                        QCryptographicHash::hash(unicode.toUtf8(), QCryptographicHash::Md5).toHex())));
}

TEST_F(HalcyteProjectTest, PacksTheDatabaseAndResourcesAsAGnuTarInAnUncompressedGzip)
{
    QByteArray const bytes = packed(kTree);
    // 22 bytes for the project header and 10 for the fixed part of a gzip header, so the slices
    // below lie inside the file.
    ASSERT_GT(bytes.size(), 22 + 10);
    EXPECT_EQ(bytes.left(22).toHex(), header().toHex());
    EXPECT_EQ(bytes.mid(22, 3).toHex(), QByteArray("1f8b08"));
    // Level 0: the contents are stored as they are.
    EXPECT_TRUE(bytes.contains("panel array"));
    // A lower bound for data that is not compressed: the 70000 bytes of the large file and five
    // 512-byte tar blocks. Compressed, 70000 equal bytes would shrink to a small fraction of that.
    EXPECT_GT(bytes.size(), 70000 + 5 * 512);

    // System tools know nothing of the project header, so they are given the archive from byte 22
    // on.
    QByteArray const archive = bytes.mid(22);
    QByteArray tar;
    ASSERT_TRUE(runTool(QStringLiteral("gzip"), {QStringLiteral("-dc")}, archive, tar)) << "gzip refused the pack";
    ASSERT_GE(tar.size(), 512);
    // GNU tar puts "ustar", two spaces and a zero at offset 257, where the POSIX format has
    // "ustar", a zero and the digits 00.
    EXPECT_EQ(tar.mid(257, 8), QByteArray("ustar  \0", 8)) << "not a GNU tar header";
    EXPECT_EQ(tar.size() % 512, 0);
    // Tar data comes in 512-byte blocks, but here it must not be filled up to the usual record of
    // 20 blocks, 10240 bytes.
    EXPECT_NE(tar.size() % 10240, 0) << "padded to a full record";

    QByteArray listing;
    ASSERT_TRUE(runTool(QStringLiteral("tar"), {QStringLiteral("-tvzf"), QStringLiteral("-")}, archive, listing));
    std::map<QString, QString> modes;
    // A verbose line has six fields: mode, owner, size, date, time and name. The first and the
    // last are kept, which works because no name in the tree contains a space; the empty piece
    // after the final newline has fewer fields and is skipped.
    for (QByteArray const& line : listing.split('\n')) {
        QList<QByteArray> const fields = line.simplified().split(' ');
        if (fields.size() >= 6)
            modes[QString::fromUtf8(fields.last())] = QString::fromLatin1(fields.first());
    }
    std::map<QString, QString> expected;
    for (auto const& entry : kTree)
        expected[entry.first] = entry.first.endsWith(QLatin1Char('/')) ? QStringLiteral("drwxr-xr-x")
                                                                       : QStringLiteral("-rw-r--r--");
    EXPECT_EQ(modes, expected);
}

// Expanding answers 0 when the folder is ready, 1 when it failed and 2 when another instance holds
// the folder. The callback is the question of what to do with a folder left behind, and it must
// not be put when there is none.
TEST_F(HalcyteProjectTest, ExpandingAPackGivesTheSameTree)
{
    struct Case {
        char const* name;
        Tree tree;
    } const cases[] = {
        {"with resources", kTree},
        {"without resources", withoutResources(kTree)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const file = path(c.name);
        ASSERT_NO_FATAL_FAILURE(pack(c.tree, file));
        auto opened = project();
        int asked = 0;
        // The comma expression counts the call and then yields the answer, so the test can tell
        // how often the question was put.
        EXPECT_EQ(opened->expandProjectToWorkingFolder(
                      file, [&] { return ++asked, ProjectWorkingFolder::Replace; }, nullptr),
                  0);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(opened->lastError(), QString());
        EXPECT_EQ(opened->workingFolder(), folderFor(file));
        EXPECT_EQ(readTree(opened->workingFolder()), c.tree);
        EXPECT_TRUE(QFileInfo::exists(opened->workingFolder() + QStringLiteral("/.lock")));
    }
}

TEST_F(HalcyteProjectTest, TheSameFileFromTwoPathsGetsTwoFolders)
{
    QString const first = path("first.qvp");
    ASSERT_NO_FATAL_FAILURE(pack(kTree, first));
    // A plain copy, so both files carry the same UUID and just their paths can keep the folders
    // apart.
    QString const second = path("second.qvp");
    ASSERT_TRUE(QFile::copy(first, second));
    auto a = project();
    auto b = project();
    ASSERT_EQ(a->expandProjectToWorkingFolder(first, {}, nullptr), 0);
    ASSERT_EQ(b->expandProjectToWorkingFolder(second, {}, nullptr), 0);
    EXPECT_NE(a->workingFolder(), b->workingFolder());
    EXPECT_EQ(readTree(a->workingFolder()), readTree(b->workingFolder()));
}

TEST_F(HalcyteProjectTest, AFileThatDoesNotExpandLeavesNoFolderBehind)
{
    QByteArray const good = packed(withoutResources(kTree));
    m_packers.clear(); // its folder goes, so that only what the opening leaves remains
    QByteArray damaged = good;
    // XOR with a mask that is not zero is sure to change the byte. The middle of the file falls
    // among the 70000 x's, where 0x78 becomes 0x2d.
    damaged[good.size() / 2] = char(damaged[good.size() / 2] ^ 0x55);
    // An empty error here stands for a failure that leaves no message, as with a header cut short.
    // Taking off the last 8 bytes removes the gzip trailer, its CRC-32 and length, so an archive
    // whose contents are all there but unconfirmed must fail too.
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* error;
    } const cases[] = {
        {"under 22 bytes", header().left(21), ""},
        {"header only", header(), "The project file's contents could not be unpacked: "},
        {"wrong magic", QByteArray("PK\3\4") + good.mid(4), "Unrecognised file format"},
        {"version 1", good.left(4) + QByteArray::fromHex("0001") + good.mid(6), "File format is too new"},
        {"not an archive", header() + QByteArray(600, 'z'), "The project file's contents could not be unpacked: "},
        {"archive cut short", good.left(good.size() / 2), "The project file's contents could not be unpacked: "},
        {"archive damaged", damaged, "The project file's contents could not be unpacked: "},
        {"archive without its end", good.left(good.size() - 8), "The project file's contents could not be unpacked: "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is the same in each round, and so is the folder it would expand into; a folder
        // left by one case would be in the way of the next.
        QString const file = path("broken.qvp");
        ASSERT_NO_FATAL_FAILURE(writeFile(file, c.bytes));
        auto opened = project();
        EXPECT_EQ(opened->expandProjectToWorkingFolder(file, {}, nullptr), 1);
        // The unpacker's own reason follows its prefix.
        if (QLatin1String(c.error).isEmpty())
            EXPECT_EQ(opened->lastError(), QString());
        else
            EXPECT_TRUE(opened->lastError().startsWith(QLatin1String(c.error))) << opened->lastError().toStdString();
        EXPECT_EQ(opened->workingFolder(), QString());
        EXPECT_EQ(workingFolders(), QStringList());
    }

    auto opened = project();
    EXPECT_EQ(opened->expandProjectToWorkingFolder(path("missing.qvp"), {}, nullptr), 1);
    EXPECT_EQ(opened->lastError(), QStringLiteral("Error 2 (No such file or directory)"));
}

TEST_F(HalcyteProjectTest, EntriesThatLeaveTheWorkingFolderAreRefused)
{
    // These are named variables because the entries hold bare char pointers into them; temporaries
    // would be gone before the archive is built.
    QByteArray const outside = (root() + QStringLiteral("/escaped")).toUtf8();
    QByteArray const rootBytes = root().toUtf8();
    // Each crafted archive begins with a proper database folder, so the refusal is due to the
    // entry after it and not to a missing database.
    CraftedEntry const folder{"archive.hfb", AE_IFDIR, nullptr, nullptr, false};
    // Counted from the working folder, two levels up is the test's root: "../../escaped" would
    // become "escaped" beside the project file, where the listing below would find it. The link
    // cases need more than a check of names, since "archive.hfb/out/escaped" looks harmless until
    // "out" is followed.
    struct Case {
        char const* name;
        std::vector<CraftedEntry> entries;
    } const cases[] = {
        {"climbing out", {folder, {"../../escaped", AE_IFREG, "x", nullptr, false}}},
        {"climbing out from inside", {folder, {"archive.hfb/../../../escaped", AE_IFREG, "x", nullptr, false}}},
        {"absolute", {folder, {outside.constData(), AE_IFREG, "x", nullptr, false}}},
        {"through a link", {folder, {"archive.hfb/out", AE_IFLNK, nullptr, rootBytes.constData(), false},
                            {"archive.hfb/out/escaped", AE_IFREG, "x", nullptr, false}}},
        {"link pointing out", {folder, {"archive.hfb/escaped", AE_IFLNK, nullptr, "../../../escaped", false}}},
        {"hard link to outside", {folder, {"archive.hfb/escaped", AE_IFREG, nullptr, "/etc/hostname", true}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const file = path("crafted.qvp");
        ASSERT_NO_FATAL_FAILURE(writeFile(file, header() + craftedTarGz(c.entries)));
        auto opened = project();
        EXPECT_EQ(opened->expandProjectToWorkingFolder(file, {}, nullptr), 1);
        // The message has to say that the entry was refused, so a failure for some other reason
        // does not pass.
        EXPECT_TRUE(opened->lastError().contains(QStringLiteral("Refused"))) << opened->lastError().toStdString();
        EXPECT_EQ(opened->workingFolder(), QString());
        EXPECT_EQ(workingFolders(), QStringList());
        // Lists the root itself: nothing but the crafted file and the parent of the working
        // folders may be there.
        QStringList const rootEntries =
            QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        EXPECT_EQ(rootEntries, (QStringList{QStringLiteral("crafted.qvp"), QStringLiteral("working_folder")}));
    }
}

// The user's answer decides between the old folder and the file, but replacing must not cost the
// old contents until the file has proved readable. The last case answers Replace with a file 100
// bytes short and still expects the old tree.
TEST_F(HalcyteProjectTest, AFolderLeftBehindIsKeptOrReplacedButNeverLostToABrokenFile)
{
    Tree const stale{
        {QStringLiteral("archive.hfb/"), {}},
        {QStringLiteral("archive.hfb/.quorvel_project"), "old marker"},
        {QStringLiteral("archive.hfb/Old.hfb"), "work the file lacks"},
        {QStringLiteral("resources/"), {}},
        {QStringLiteral("resources/old.png"), "old resource"},
    };
    QString const file = path("show.qvp");
    ASSERT_NO_FATAL_FAILURE(pack(kTree, file));
    QByteArray const good = fileBytes(file);
    // The database folder is exchanged as a whole, so Old.hfb goes, while the resources of both
    // sides are merged: all of kTree plus old.png.
    Tree replaced = kTree;
    replaced[QStringLiteral("resources/old.png")] = "old resource"; // resources are overwritten, not cleared

    struct Case {
        char const* name;
        QByteArray bytes;
        ProjectWorkingFolder::ExistingFolderAction answer;
        int result;
        Tree tree;
    } const cases[] = {
        // The file past its header is never read: garbage there goes unnoticed.
        {"kept", header() + "garbage", ProjectWorkingFolder::UseExisting, 0, stale},
        {"replaced", good, ProjectWorkingFolder::Replace, 0, replaced},
        {"broken file", good.left(good.size() - 100), ProjectWorkingFolder::Replace, 1, stale},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(writeFile(file, c.bytes));
        QString const folder = folderFor(file);
        // Takes away what the round before left, so that each case starts from the stale tree
        // alone.
        FileSystem::recursiveDelete(folder, false);
        ASSERT_NO_FATAL_FAILURE(writeTree(folder, stale));
        // Comes after the tree, because the folder has to exist for a lock to be written into it.
        ASSERT_NO_FATAL_FAILURE(writeStaleLock(folder));

        auto opened = project();
        int asked = 0;
        EXPECT_EQ(opened->expandProjectToWorkingFolder(file, [&] { return ++asked, c.answer; }, nullptr), c.result);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(opened->lastError().isEmpty(), c.result == 0) << "a broken file says why";
        EXPECT_EQ(readTree(folder), c.tree);
        EXPECT_EQ(opened->workingFolder(), c.result == 0 ? folder : QString());
        // After a failure the folder stays but its lock goes, which leaves it free for the next
        // attempt; after a success the project still holds it.
        EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/.lock")), c.result == 0);
        opened->setKeepWorkingFolder(true);
    }
}

// The names the working folder keeps for itself never come from a file,
// however spelt, as files or folders, into a new folder or over one left
// behind; its lock stays the one its project holds.
TEST_F(HalcyteProjectTest, AFileBringsNoneOfTheFoldersOwnNames)
{
    QString const file = path("planted.qvp");
    // The five entries try different disguises: a "./" prefix, the names of helper and partial
    // files, and a path below a reserved folder. Two of them carry the content of a lock whose
    // process is gone, which would make the folder look free if it reached the real lock.
    QByteArray const crafted = craftedProjectFileWith(
        packed(kTree), {{"./.lock", "2147483646\nghost\n\n"},
                        {".lock.rmlock", "2147483646\nghost\n\n"},
                        {".project_path", "/elsewhere.qvp"},
                        {".project_path.a1B2c3.partial", "/elsewhere.qvp"},
                        {".expanding/archive.hfb/stray.hfb", "stray"}});
    // An empty result means that the file could not be crafted, and the test would then prove
    // nothing.
    ASSERT_FALSE(crafted.isEmpty());
    ASSERT_NO_FATAL_FAILURE(writeFile(file, crafted));
    QByteArray const asFolder = craftedProjectFileWith(packed(kTree), {{".lock/inside", "x"},
                                                                        {".project_path/inside", "x"}});
    ASSERT_FALSE(asFolder.isEmpty());
    // The folder variants need a file of their own name, because a ".lock" cannot be both a file
    // and a folder in one archive tree.
    QString const folderFile = path("planted-folders.qvp");
    ASSERT_NO_FATAL_FAILURE(writeFile(folderFile, asFolder));

    struct Case {
        char const* name;
        QString file;
        bool leftBehind;
    } const cases[] = {
        {"as files, into a new folder", file, false},
        {"as files, over a folder left behind", file, true},
        {"as folders, into a new folder", folderFile, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const folder = folderFor(c.file);
        FileSystem::recursiveDelete(folder, false);
        if (c.leftBehind) {
            ASSERT_NO_FATAL_FAILURE(writeTree(folder, kTree));
            ASSERT_NO_FATAL_FAILURE(writeStaleLock(folder));
        }
        auto opened = project();
        ASSERT_EQ(opened->expandProjectToWorkingFolder(c.file, [] { return ProjectWorkingFolder::Replace; }, nullptr),
                  0)
            << opened->lastError().toStdString();
        // readTree leaves out just the lock file, so any other planted name would appear here as
        // an extra entry. The lock gets its own checks below.
        EXPECT_EQ(readTree(folder), kTree);
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/.lock")).isFile());
        EXPECT_TRUE(ProjectWorkingFolder::isInUse(folder)) << "the lock is still the one this project holds";
        // The outcome that matters: a second project opening the same file is still told that the
        // folder is in use.
        EXPECT_EQ(project()->expandProjectToWorkingFolder(c.file, {}, nullptr), 2);
    }
}

TEST_F(HalcyteProjectTest, AnEmptyFolderLeftBehindIsFilledWithoutAsking)
{
    QString const file = path("show.qvp");
    ASSERT_NO_FATAL_FAILURE(pack(kTree, file));
    ASSERT_TRUE(QDir().mkpath(folderFor(file)));
    // The folder now holds a lock and nothing else. A lock is not content worth asking about, and
    // the empty callback passed below could not answer anyway.
    ASSERT_NO_FATAL_FAILURE(writeStaleLock(folderFor(file)));
    auto opened = project();
    EXPECT_EQ(opened->expandProjectToWorkingFolder(file, {}, nullptr), 0);
    EXPECT_EQ(readTree(folderFor(file)), kTree);
}

TEST_F(HalcyteProjectTest, AFolderARunningInstanceHoldsIsLeftAlone)
{
    QString const file = path("show.qvp");
    ASSERT_NO_FATAL_FAILURE(pack(kTree, file));
    auto first = project();
    ASSERT_EQ(first->expandProjectToWorkingFolder(file, {}, nullptr), 0);
    Tree const before = readTree(first->workingFolder());

    auto second = project();
    int asked = 0;
    EXPECT_EQ(second->expandProjectToWorkingFolder(file, [&] { return ++asked, ProjectWorkingFolder::Replace; },
                                                   nullptr),
              2);
    // With the folder in use there is nothing for the user to decide, so the question is not put,
    // and code 2 without a message tells the caller why.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(second->lastError(), QString());
    EXPECT_EQ(second->workingFolder(), QString());
    // Destroyed before the comparison on purpose: a project that did not get the folder must not
    // delete it when it goes.
    second.reset();
    EXPECT_EQ(readTree(first->workingFolder()), before);

    // Making another folder prunes the old ones, but not one in use.
    auto third = project();
    ASSERT_TRUE(third->createWorkingFolder(QUuid::createUuid(), QString(), nullptr));
    EXPECT_EQ(readTree(first->workingFolder()), before);

    // Nor is it taken over as a new folder, and no one waits for it.
    auto fourth = project();
    // The same UUID and path as the first project's, so the name is the same. Creating has no code
    // 2 and reports the conflict as a message.
    EXPECT_FALSE(fourth->createWorkingFolder(kUuid, file, nullptr));
    EXPECT_EQ(fourth->lastError(), QStringLiteral("Failed to lock the working folder - error 1 (another running "
                                                  "copy of Quorvel is using it)"));
    EXPECT_EQ(fourth->workingFolder(), QString());
    fourth.reset();
    EXPECT_EQ(readTree(first->workingFolder()), before);
}

// The look ahead that lets the open ask before its progress starts: it finds
// an occupied folder exactly where the expansion would ask, and changes
// nothing on disk.
TEST_F(HalcyteProjectTest, TheLookForAnOccupiedFolderAgreesWithTheExpansionsQuestion)
{
    QString const file = path("show.qvp");
    ASSERT_NO_FATAL_FAILURE(pack(kTree, file));
    QByteArray const good = fileBytes(file);
    Tree const stale{{QStringLiteral("archive.hfb/"), {}}, {QStringLiteral("archive.hfb/Old.hfb"), "work"}};
    // Empty and Occupied both get a stale lock and differ by the tree put inside;
    // HeldByARunningInstance has a full tree and a live lock.
    enum Folder { None, Empty, Occupied, HeldByARunningInstance };
    struct Case {
        char const* name;
        QByteArray bytes;
        Folder folder;
        bool occupied;
    } const cases[] = {
        {"no folder", good, None, false},
        {"an empty folder", good, Empty, false},
        {"a folder a crash left", good, Occupied, true},
        {"a folder a running instance holds", good, HeldByARunningInstance, false},
        {"a header cut short", header().left(10), Occupied, false},
        {"not a project file", QByteArray(40, 'x'), Occupied, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(writeFile(file, c.bytes));
        QString const folder = folderFor(file);
        FileSystem::recursiveDelete(folder, false);
        // Declared outside the branch that fills it, so the lock is held until the end of the
        // round, through both the look and the expansion.
        std::unique_ptr<ScratchProject> holder;
        if (c.folder == Empty || c.folder == Occupied) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_NO_FATAL_FAILURE(writeStaleLock(folder));
        }
        if (c.folder == Occupied) {
            ASSERT_NO_FATAL_FAILURE(writeTree(folder, stale));
        }
        if (c.folder == HeldByARunningInstance) {
            holder = project();
            ASSERT_EQ(holder->expandProjectToWorkingFolder(file, {}, nullptr), 0);
        }
        // Taken before the look, so that a folder created, deleted or changed by merely looking
        // would show.
        QStringList const before = workingFolders();
        Tree const contents = readTree(folder);

        EXPECT_EQ(project()->hasOccupiedWorkingFolder(file), c.occupied);
        EXPECT_EQ(workingFolders(), before);
        EXPECT_EQ(readTree(folder), contents);
        int asked = 0;
        auto opened = project();
        // The result does not matter here and goes unchecked; what counts is whether the question
        // came up. With the two unreadable headers there is an old folder on disk, yet no UUID to
        // find it by, so neither the look nor the expansion may report it.
        opened->expandProjectToWorkingFolder(file, [&] { return ++asked, ProjectWorkingFolder::KeepForLater; },
                                             nullptr);
        EXPECT_EQ(asked, c.occupied ? 1 : 0) << "asked exactly where the look found a folder";
    }
}

// Working folders whose age is the modification time of their file "stamp".
class StampedFolders : public ProjectWorkingFolder
{
public:
    // Stands in for a project where pruning is tested: the parent, the limit and the age come from
    // the test, without a database or a project file.
    StampedFolders(QString const& parent, unsigned int maxWorkingFolders)
        : ProjectWorkingFolder(false, maxWorkingFolders)
        , m_parent(parent)
    {
    }
    QUuid getProjectUuid() const override { return kUuid; }
    QString getWorkingFolderParentPath() const override { return m_parent; }
    QDateTime getWorkingFolderTimestamp(QString const& folder) const override
    {
        QFileInfo const stamp(folder + QStringLiteral("/stamp"));
        // A folder without a stamp gets a null time, which the pruning test expects to count as
        // older than any dated folder.
        return stamp.exists() ? stamp.lastModified() : QDateTime();
    }

private:
    QString m_parent;
};

// Folders whose locks may be broken.
class BreakingFolders : public StampedFolders
{
public:
    using StampedFolders::StampedFolders;
    bool canBreakLock() const override { return true; }
};

TEST_F(HalcyteProjectTest, ALockInUseCannotBeBrokenEvenWhereBreakingIsAllowed)
{
    QString const file = path("headerless");
    ASSERT_NO_FATAL_FAILURE(writeFile(file, "no header is read here"));
    // The name uses a null UUID because the file has no header to take one from, and this class
    // does not read one.
    QString const folder = parent() + ProjectWorkingFolder::workingFolderName(file, QUuid());
    ASSERT_TRUE(QDir().mkpath(folder));
    // Held by this very process, which is running, so the lock is not stale and the permission to
    // break locks must not help.
    QLockFile held(folder + QStringLiteral("/.lock"));
    ASSERT_TRUE(held.tryLock(0));

    BreakingFolders breaking(parent(), 1);
    // The result is 1 with a message, not the 2 that a project which may not break locks returns
    // for a folder in use.
    EXPECT_EQ(breaking.expandProjectToWorkingFolder(file, {}, nullptr), 1);
    EXPECT_EQ(breaking.lastError(), QStringLiteral("The lock couldn't be broken."));
    EXPECT_TRUE(held.isLocked());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(HalcyteProjectTest, PruningDeletesTheOldestFoldersNoInstanceHolds)
{
    // The folders listed stay in addition to the new one. With a limit of 3, the two youngest, 1
    // and 5 days old, survive; with 1, even the youngest goes. In both cases "in-use" stays,
    // although at 10 days it is the oldest, and so does the hidden folder, which has no stamp at
    // all.
    struct Case {
        unsigned int limit;
        QStringList kept;
    } const cases[] = {
        {1, {QStringLiteral(".hidden"), QStringLiteral("in-use")}},
        {3, {QStringLiteral(".hidden"), QStringLiteral("in-use"), QStringLiteral("middle"), QStringLiteral("newest")}},
    };
    // Ten days back, so that adding 10 - age days gives a time that many days ago: age 9 is base
    // plus 1 day.
    QDateTime const base = QDateTime::currentDateTimeUtc().addDays(-10);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.limit);
        FileSystem::recursiveDelete(parent(), true);
        struct Folder {
            char const* name;
            int age; // days before now; -1: no stamp
            bool staleLock;
        } const folders[] = {
            {"oldest", 9, false}, {"stale", 8, true}, {"middle", 5, false},
            {"newest", 1, false}, {"unstamped", -1, false}, {"in-use", 10, false}, {".hidden", -1, false},
        };
        for (Folder const& f : folders) {
            QString const folder = parent() + QLatin1String(f.name);
            ASSERT_TRUE(QDir().mkpath(folder));
            if (f.age >= 0) {
                QFile stamp(folder + QStringLiteral("/stamp"));
                ASSERT_TRUE(stamp.open(QIODevice::WriteOnly));
                ASSERT_TRUE(stamp.setFileTime(base.addDays(10 - f.age), QFileDevice::FileModificationTime));
            }
            // A lock whose process is gone must not protect its folder: "stale" is expected to be
            // deleted like an unlocked one of its age.
            if (f.staleLock) {
                ASSERT_NO_FATAL_FAILURE(writeStaleLock(folder));
            }
        }
        QLockFile inUse(parent() + QStringLiteral("in-use/.lock"));
        ASSERT_TRUE(inUse.tryLock(0));

        StampedFolders created(parent(), c.limit);
        ASSERT_TRUE(created.createWorkingFolder(kUuid, QString(), nullptr));
        QStringList kept = c.kept;
        // The folder is created without a path, so its name is the bare UUID. The list is then
        // sorted to match the sorted listing it is compared with.
        kept << ProjectWorkingFolder::workingFolderName(QString(), kUuid);
        kept.sort();
        EXPECT_EQ(workingFolders(), kept);
        EXPECT_TRUE(inUse.isLocked());
    }
}

TEST_F(HalcyteProjectTest, TheFolderAgeIsTheDatabaseMarkers)
{
    QString const folder = parent() + QStringLiteral("aged");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/archive.hfb")));
    // Without the marker there is no age, even though the folders themselves have a modification
    // time.
    EXPECT_TRUE(project()->getWorkingFolderTimestamp(folder).isNull());
    QFile marker(folder + QStringLiteral("/archive.hfb/.quorvel_project"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // A whole second, fixed in the past, so neither the file system's time resolution nor the
    // moment of writing can blur the comparison.
    QDateTime const when = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    ASSERT_TRUE(marker.setFileTime(when, QFileDevice::FileModificationTime));
    EXPECT_EQ(project()->getWorkingFolderTimestamp(folder).toUTC(), when);
}

TEST_F(HalcyteProjectTest, AFailedPackLeavesTheTargetAsItWas)
{
    QString const target = path("kept.qvp");
    QByteArray const before("an earlier project file");
    ASSERT_NO_FATAL_FAILURE(writeFile(target, before));

    auto packer = project();
    ASSERT_TRUE(packer->createWorkingFolder(kUuid, QString(), nullptr));
    // Resources alone, with no archive.hfb: the project has a folder to pack, but not the database
    // that a pack needs.
    ASSERT_NO_FATAL_FAILURE(writeTree(packer->workingFolder(), {{QStringLiteral("resources/"), {}}, {QStringLiteral("resources/a"), "a"}}));
    EXPECT_FALSE(packer->compressWorkingFolder(target, nullptr)) << "packed without a database folder";
    EXPECT_EQ(packer->lastError(), QStringLiteral("The working folder could not be packed into %1").arg(target))
        << "a failure says what failed";
    EXPECT_EQ(fileBytes(target), before);
    // Hidden files are listed too, so a partial file left next to the target would be found.
    EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.qvp")});

    // The target's folder does not exist, so the message is the system's own error 2 and not the
    // one about packing.
    EXPECT_FALSE(packer->compressWorkingFolder(path("missing/target.qvp"), nullptr));
    EXPECT_EQ(packer->lastError(), QStringLiteral("Error 2 (No such file or directory)"));

    // This project has no working folder yet, and an attempt to pack must still leave the existing
    // file untouched.
    ScratchProject unexpanded(parent(), kUuid);
    EXPECT_FALSE(unexpanded.compressWorkingFolder(target, nullptr));
    EXPECT_EQ(fileBytes(target), before);
}

// Three ways for a folder to end: with its project, kept on request, or removed while the project
// lives on.
TEST_F(HalcyteProjectTest, TheFolderGoesWithTheProjectUnlessKept)
{
    QString folder;
    {
        auto created = project();
        ASSERT_TRUE(created->createWorkingFolder(kUuid, QStringLiteral("/projects/show.qvp"), nullptr));
        folder = created->workingFolder();
        EXPECT_EQ(folder, parent() + ProjectWorkingFolder::workingFolderName(QStringLiteral("/projects/show.qvp"), kUuid));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/.lock")));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));

    {
        auto kept = project();
        ASSERT_TRUE(kept->createWorkingFolder(kUuid, QString(), nullptr));
        folder = kept->workingFolder();
        kept->setKeepWorkingFolder(true);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Keeping the folder must not keep it locked, or the next open would find it in use.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/.lock")));

    auto removed = project();
    ASSERT_TRUE(removed->createWorkingFolder(QUuid::createUuid(), QString(), nullptr));
    folder = removed->workingFolder();
    removed->removeWorkingFolder();
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The path is cleared with the folder, so the project does not go on pointing to something
    // that is gone.
    EXPECT_EQ(removed->workingFolder(), QString());
}

TEST_F(HalcyteProjectTest, WithoutAUsableParentNothingIsCreated)
{
    QString const file = path("show.qvp");
    ASSERT_NO_FATAL_FAILURE(pack(kTree, file));

    // An empty parent path means there is no place for working folders; both calls fail, and no
    // message is set.
    ScratchProject unknown(QString(), kUuid);
    EXPECT_FALSE(unknown.createWorkingFolder(kUuid, QString(), nullptr));
    EXPECT_EQ(unknown.expandProjectToWorkingFolder(file, {}, nullptr), 1);
    EXPECT_EQ(unknown.lastError(), QString());

    ASSERT_NO_FATAL_FAILURE(writeFile(path("plain-file"), "x"));
    // The parent would lie below a plain file, so creating it fails with error 20, not a
    // directory, where a merely missing path would give error 2.
    ScratchProject blocked(path("plain-file") + QStringLiteral("/working_folder"), kUuid);
    EXPECT_FALSE(blocked.createWorkingFolder(kUuid, QString(), nullptr));
    EXPECT_EQ(blocked.lastError(), QStringLiteral("Unable to create working folder - error 20 (Not a directory)"));
    EXPECT_EQ(blocked.expandProjectToWorkingFolder(file, {}, nullptr), 1);
    EXPECT_EQ(blocked.lastError(), QStringLiteral("Unable to create working folder - error 20 (Not a directory)"));
}

// The project's own parent folder, and the UUID from the current database.
class HalcyteProjectDatabaseTest : public TestDatabaseFixture
{
protected:
    // Opens a test database first, since the project under test takes its UUID from the current
    // one.
    void SetUp() override
    {
        static Archive::ArrayInitialiser const arrays[] = {{0xFFFFFFFFu, 0, QString(), 0}};
        ASSERT_NO_FATAL_FAILURE(openDatabase(testDatabaseDescription(QStringLiteral("project"), 1), arrays));
    }
};

TEST_F(HalcyteProjectDatabaseTest, TheHeaderCarriesTheDatabasesUuid)
{
    // Set before the project is made, so the UUID it reports can only have come from the database.
    Archive::mutateDatabaseUniqueId(kUuid, m_dbId);
    HalcyteProject project;
    EXPECT_EQ(project.getProjectUuid(), kUuid);
    EXPECT_EQ(project.getWorkingFolderParentPath(),
              QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/working_folder/"));
    EXPECT_EQ(project.databaseId(), -1);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The header goes out before the working folder is looked for, so a failed call still leaves
    // 22 bytes in the device. A caller writing straight to a device has to discard them itself.
    EXPECT_FALSE(project.compressWorkingFolder(buffer, nullptr)) << "no working folder to pack";
    EXPECT_EQ(bytes.toHex(), header().toHex());
}

} // namespace HalcyteProjectTestCases
