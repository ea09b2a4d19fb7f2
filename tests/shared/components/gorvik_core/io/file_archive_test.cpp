/*
 * Exercises the archive class in both directions against independent tools: archives it writes are
 * unpacked by bsdtar, unzip and 7z, and archives made by tools or directly with libarchive are
 * read by it. Folders are compared as Tree maps, in which folders and links have marks of their
 * own, so that empty folders and unexpected links count as differences. The fixture supplies a
 * temporary folder and packs the sample tree, while the parameterised suites repeat their tests
 * per format or per hostile entry list. Further tests cover byte counts, progress, read limits,
 * syncing and damaged input, mostly checking both the returned flag and what is left on disk.
 */
#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>

#include <gorvik_core/progress_handler.h>
#include <os/durable_file.h>

#include <incompressible_bytes.h>
#include <qt_printers.h>
#include <seven_zip_tool.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

namespace {

using Tree = std::map<QString, QByteArray>;
// Serves as a folder's content in a Tree. makeTree turns an entry with this content into a folder,
// so a sample file must not hold these bytes.
QByteArray const FolderMark("<folder>");
// No expected tree contains this mark, so a link that an extraction creates makes the comparison
// fail.
QByteArray const LinkMark("<link>");

// WriteOnly alone truncates an existing file, so a test may write the same path again with shorter
// content. A failed ASSERT leaves only this helper, not the test that called it.
void writeFile(QString const& path, QByteArray const& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Returns an empty array when the file cannot be opened, which looks the same as an empty file.
// Tests that need the difference use readTree or QFileInfo::exists.
QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file, folder and link below root, by relative path.
Tree readTree(QString const& root)
{
    Tree tree;
    QDir const dir(root);
    // Dirs makes empty folders visible, Hidden is needed for names such as ".hidden", and System
    // for links without a target.
    QDirIterator it(root, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QFileInfo const info = it.fileInfo();
        QString const name = dir.relativeFilePath(info.filePath());
        // isSymLink has to be asked first: isDir and reading both follow a link and would report
        // its target instead.
        tree[name] = info.isSymLink() ? LinkMark : info.isDir() ? FolderMark : readFile(info.filePath());
    }
    return tree;
}

// The folder that the round trips pack: nested folders, a hidden file, an
// empty file and folder, a file larger than one copy block and a name that
// is not ASCII.
Tree const& sampleTree()
{
    // The map sorts "top" before "top/a.txt", so a folder comes before what is in it. The last
    // name is split into two literals because the "e" after \x9f would otherwise be read as
    // another hex digit.
    static Tree const tree = {
        {"top", FolderMark},
        {"top/a.txt", "alpha\n"},
        {"top/empty.txt", ""},
        {"top/sub", FolderMark},
        {"top/sub/.hidden", "h"},
        {"top/sub/data.bin", incompressibleBytes(20000, 42)},
        {"top/sub/empty", FolderMark},
        {QString::fromUtf8("top/sub/gr\xc3\xbc\xc3\x9f" "e.txt"), "umlaut"},
    };
    return tree;
}

// Adds to whatever is already below root and removes nothing. Calling it again with the same tree
// rewrites the files, so a test can pack the sample more than once.
void makeTree(QString const& root, Tree const& tree)
{
    for (auto const& [name, content] : tree) {
        if (content == FolderMark)
            QDir(root).mkpath(name);
        else
            writeFile(root + '/' + name, content);
    }
}

// exitCode is -1 when the tool did not start, ran out of time or crashed, so a check for 0 covers
// these cases as well.
struct ToolResult {
    int exitCode;
    QString output;
};

ToolResult runTool(QString const& program, QStringList const& arguments, QString const& workingFolder = QString())
{
    QProcess process;
    // Error output joins standard output, so a failed check prints the tool's own message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // waitForFinished returns false both when the program could not be started and when 60 seconds
    // have passed; errorString tells which.
    if (!process.waitForFinished(60000))
        return {-1, program + " did not run: " + process.errorString()};
    QString const output = QString::fromLocal8Bit(process.readAll());
    // exitCode() has no meaning after a crash, so the exit status is checked first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, output};
}

// The argument is evaluated once, which matters because it is usually the call that runs the tool.
// Being a macro, it reports a failure at the line of the test, and the do-while makes it a single
// statement.
#define EXPECT_TOOL_OK(result) \
    do { ToolResult const r_ = (result); EXPECT_EQ(r_.exitCode, 0) << r_.output.toStdString(); } while (0)

// Every test gets a temporary folder of its own, which is removed with the fixture, so fixed names
// such as "src" and "out" cannot clash between tests.
class FileArchiveTest : public ::testing::Test
{
protected:
    QString path(QString const& name) const { return m_dir.filePath(name); }

    // Writes the sample tree as one archive file through a device.
    bool writeSample(QString const& archivePath, FileArchive::Format format, FileArchive::Compression compression)
    {
        makeTree(path("src"), sampleTree());
        // The file is closed when this function returns, which puts its last buffered bytes on
        // disk before a test hands the path to a tool.
        QFile file(archivePath);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        FileArchive archive;
        // Adding the folder src/top packs everything below it under the name "top", as in
        // sampleTree(). The first failing step ends the chain and makes the result false.
        return archive.open(FileArchive::Write, file, format, compression) && archive.addEntry(path("src/top"))
            && archive.close();
    }

    QTemporaryDir m_dir;
};

// One way of writing an archive: the format and compression go to the writer, and the suffix names
// the file.
struct FormatCase {
    char const* name;
    FileArchive::Format format;
    FileArchive::Compression compression;
    char const* suffix;
    // What the 7-Zip tool's technical listing must show, if anything.
    char const* method;
};

// The gzip and 7z formats appear twice, once with their default compression and once with the
// other compression mode each accepts.
FormatCase const formatCases[] = {
    {"TarGz", FileArchive::TarGz, FileArchive::DefaultCompression, "tar.gz", nullptr},
    {"TarGzLevel0", FileArchive::TarGz, FileArchive::GzipLevel0, "tar.gz", nullptr},
    {"Tar", FileArchive::Tar, FileArchive::DefaultCompression, "tar", nullptr},
    {"Zip", FileArchive::Zip, FileArchive::DefaultCompression, "zip", nullptr},
    {"SevenZip", FileArchive::SevenZip, FileArchive::DefaultCompression, "7z", nullptr},
    {"SevenZipLzma2", FileArchive::SevenZip, FileArchive::Lzma2Compression, "7z", "LZMA2"},
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing parameter would be
// printed as raw bytes.
void PrintTo(FormatCase const& c, std::ostream* os)
{
    *os << c.name;
}

class FileArchiveFormatTest : public FileArchiveTest, public ::testing::WithParamInterface<FormatCase>
{
};

ToolResult extractWithTool(FileArchive::Format format, QString const& archivePath, QString const& destination)
{
    // bsdtar's -C needs an existing folder, so the destination is made for all tools alike.
    QDir().mkpath(destination);
    switch (format) {
    case FileArchive::TarGz:
    case FileArchive::Tar:
        return runTool("bsdtar", {"-xf", archivePath, "-C", destination});
    case FileArchive::Zip:
        return runTool("unzip", {"-q", archivePath, "-d", destination});
    case FileArchive::SevenZip:
        return runTool("7z", {"x", "-y", "-o" + destination, archivePath});
    }
    // Reached only by a value that is none of the four formats; the -1 makes EXPECT_TOOL_OK fail.
    return {-1, "unknown format"};
}

// Unpacking with another implementation catches mistakes that our own writer and reader might
// share and that a round trip would therefore miss.
TEST_P(FileArchiveFormatTest, WrittenArchiveIsReadByTheTools)
{
    FormatCase const& c = GetParam();
    QString const archivePath = path(QStringLiteral("out.") + c.suffix);
    ASSERT_TRUE(writeSample(archivePath, c.format, c.compression));

    EXPECT_TOOL_OK(extractWithTool(c.format, archivePath, path("tool")));
    EXPECT_EQ(readTree(path("tool")), sampleTree());
    if (c.method) {
        // The technical listing names the compression method of the entries, which shows that the
        // requested mode was really used and not replaced by a default.
        ToolResult const listing = runTool("7z", {"l", "-slt", archivePath});
        EXPECT_TOOL_OK(listing);
        EXPECT_TRUE(listing.output.contains(QStringLiteral("Method = ") + c.method)) << listing.output.toStdString();
    }
}

TEST_P(FileArchiveFormatTest, WrittenArchiveIsReadBackByUs)
{
    FormatCase const& c = GetParam();
    QString const archivePath = path(QStringLiteral("out.") + c.suffix);
    ASSERT_TRUE(writeSample(archivePath, c.format, c.compression));

    // Only the format is passed: the reader finds out the compression from the archive, so the
    // level 0 and LZMA2 cases need nothing extra.
    EXPECT_TRUE(FileArchive::readContents(path("back"), archivePath, c.format));
    EXPECT_EQ(readTree(path("back")), sampleTree());
}

// The case names become part of the test names, where GoogleTest takes letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Formats, FileArchiveFormatTest, ::testing::ValuesIn(formatCases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(FileArchiveTest, ArchivesWrittenByTheToolsAreReadByUs)
{
    makeTree(path("src"), sampleTree());
    QString const src = path("src");
    // Each program runs inside src and packs "top", so the stored names match sampleTree(). The
    // archive is written beside src and so does not end up inside itself.
    struct Case {
        char const* name;
        char const* file;
        FileArchive::Format format;
        QString program;
        QStringList arguments;
    } const cases[] = {
        {"bsdtar gzip", "a.tar.gz", FileArchive::TarGz, "bsdtar", {"-czf", path("a.tar.gz"), "top"}},
        {"bsdtar gnutar gzip", "b.tgz", FileArchive::TarGz, "bsdtar", {"--format", "gnutar", "-czf", path("b.tgz"), "top"}},
        {"bsdtar pax", "c.tar", FileArchive::Tar, "bsdtar", {"--format", "pax", "-cf", path("c.tar"), "top"}},
        {"bsdtar gnutar", "d.tar", FileArchive::Tar, "bsdtar", {"--format", "gnutar", "-cf", path("d.tar"), "top"}},
        {"zip", "e.zip", FileArchive::Zip, "zip", {"-q", "-r", path("e.zip"), "top"}},
        {"zip stored", "f.zip", FileArchive::Zip, "zip", {"-q", "-r", "-0", path("f.zip"), "top"}},
        {"7z lzma2", "g.7z", FileArchive::SevenZip, "7z", {"a", "-bd", path("g.7z"), "top"}},
        {"7z lzma", "h.7z", FileArchive::SevenZip, "7z", {"a", "-bd", "-m0=lzma", path("h.7z"), "top"}},
        {"7z stored", "i.7z", FileArchive::SevenZip, "7z", {"a", "-bd", "-mx=0", path("i.7z"), "top"}},
        {"7z not solid", "j.7z", FileArchive::SevenZip, "7z", {"a", "-bd", "-ms=off", path("j.7z"), "top"}},
        {"7z plain header", "k.7z", FileArchive::SevenZip, "7z", {"a", "-bd", "-mhc=off", path("k.7z"), "top"}},
        {"7z header not encrypted", "l.7z", FileArchive::SevenZip, "7z",
         {"a", "-bd", "-mhe=off", "-m0=lzma2", "-mx=9", path("l.7z"), "top"}},
        {"7z BCJ2 filter", "m.7z", FileArchive::SevenZip, "7z", {"a", "-bd", "-mf=BCJ2", path("m.7z"), "top"}},
        {"7z all times", "n.7z", FileArchive::SevenZip, "7z", {"a", "-bd", "-mtc=on", "-mta=on", path("n.7z"), "top"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TOOL_OK(runTool(c.program, c.arguments, src));
        // The archive's file name is part of the folder name, so no case can pass on files left by
        // another.
        QString const destination = path(QStringLiteral("out-") + c.file);
        EXPECT_TRUE(FileArchive::readContents(destination, path(c.file), c.format));
        EXPECT_EQ(readTree(destination), sampleTree());

        // A second, separate read lists the names, so listing is tested on its own and not after
        // an extraction with the same object.
        FileArchive archive;
        QFile file(path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(archive.open(FileArchive::Read, file, c.format, FileArchive::DefaultCompression));
        QStringList names;
        EXPECT_TRUE(archive.listContents(names)) << archive.errorString().toStdString();
        EXPECT_TRUE(names.contains("top/a.txt")) << names.join(',').toStdString();
    }
}

// The 7-Zip tool's PPMd stream ends wherever its data's last symbol falls.
// The archive library's PPMd decoder takes a symbol that straddles the end
// of the block it was handed by asking for all of that block again and
// more, which near the end of a stream the archive no longer holds: read
// in small blocks, such an archive failed as "Truncated 7z file data".
// Random data of a few seeds ends its streams at points enough apart to
// meet that, at the tool's default preset and at its largest.
TEST_F(FileArchiveTest, PacksThe7ZipToolMakesWithPpmdReadWhateverTheirData)
{
    if (SevenZipTool::program().isEmpty())
        GTEST_SKIP() << "The 7-Zip tool (7z) is not installed; install p7zip-full to run this test.";
    // The largest preset's model, 192 MiB, is past the default bound.
    ArchiveReadLimits limits;
    // 320 MiB leaves 128 MiB above the 192 MiB that the largest model takes.
    limits.maxMemory = quint64(320) * 1024 * 1024;
    struct Preset {
        char const* name;
        QStringList options;
    };
    Preset const presets[] = {{"default", {}}, {"mx9", {QStringLiteral("-mx=9")}}};
    for (Preset const& preset : presets) {
        // Eight seeds for each of the two presets make sixteen packs, each with different data and
        // so a different end of its stream.
        for (unsigned int seed = 1; seed <= 8; ++seed) {
            QString const name = QStringLiteral("%1-%2").arg(QLatin1String(preset.name)).arg(seed);
            SCOPED_TRACE(name.toStdString());
            QByteArray const data = incompressibleBytes(200000, seed);
            QString const pack = path(name + QStringLiteral(".7z"));
            // The helper returns an empty string on success and otherwise the reason for the
            // failure, which the next line prints.
            QString const failure = SevenZipTool::make(
                pack, QStringLiteral("firmware_part.bin"), data,
                SevenZipTool::sevenZipOptions(QStringList{QStringLiteral("-m0=PPMd")} + preset.options));
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

            QFile file(pack);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            FileArchive archive;
            // The limits have to be in place before the contents are read, since the mx9 packs
            // would otherwise exceed the default memory bound.
            archive.setReadLimits(limits);
            ASSERT_TRUE(archive.open(FileArchive::Read, file, FileArchive::SevenZip, FileArchive::DefaultCompression));
            QString const folder = path(name);
            EXPECT_TRUE(archive.readContents(folder)) << archive.errorString().toStdString();
            archive.close();
            // The comparison sits inside EXPECT_TRUE, so a mismatch does not print two arrays of
            // 200000 bytes.
            EXPECT_TRUE(readFile(folder + QStringLiteral("/firmware_part.bin")) == data);
        }
    }
}

TEST_F(FileArchiveTest, GzipLevel0FramesTheUncompressedTar)
{
    ASSERT_TRUE(writeSample(path("stored.tar.gz"), FileArchive::TarGz, FileArchive::GzipLevel0));
    ASSERT_TRUE(writeSample(path("plain.tar"), FileArchive::Tar, FileArchive::DefaultCompression));
    QByteArray const stored = readFile(path("stored.tar.gz"));
    // These are the two bytes that every gzip file starts with, so level 0 still yields a real
    // gzip file and not a bare tar.
    EXPECT_TRUE(stored.startsWith("\x1f\x8b"));
    EXPECT_TOOL_OK(runTool("gzip", {"-t", path("stored.tar.gz")}));
    // The random data of the sample lies in the file as it is.
    EXPECT_TRUE(stored.contains(sampleTree().at("top/sub/data.bin").left(4000)));

    // runTool would mix in error output and decode the bytes as text, so this binary output is
    // taken from a process of its own.
    QProcess gunzip;
    gunzip.start("gzip", {"-dc", path("stored.tar.gz")});
    ASSERT_TRUE(gunzip.waitForFinished(60000));
    // writeSample rewrote the source files between the two archives. The tar streams can only be
    // equal byte for byte if the entries do not depend on the files' modification times.
    EXPECT_EQ(gunzip.readAllStandardOutput(), readFile(path("plain.tar")));
}

// Files around the size of the writes an extraction gathers its data into,
// and files with holes (the last one ending in a hole), come out byte for
// byte whoever packed them.
TEST_F(FileArchiveTest, ExtractedFilesKeepEveryByteWhateverTheirSizeOrHoles)
{
    Tree tree = {{"top", FolderMark}};
    // The sizes lie one below, at and one above 65536, plus one of 196615 bytes that fills three
    // whole writes and leaves 7 bytes over.
    for (int const size : {1, 65535, 65536, 65537, 3 * 65536 + 7})
        tree[QStringLiteral("top/f%1").arg(size)] = incompressibleBytes(size, 42);
    // Data lies at 0 to 4999 and at 150000 to 219999, with zeros elsewhere. Cut to 240000 bytes,
    // the second file still ends in 20000 zeros.
    QByteArray holed(300000, '\0');
    holed.replace(0, 5000, incompressibleBytes(5000, 42));
    holed.replace(150000, 70000, incompressibleBytes(70000, 42));
    tree["top/holed"] = holed;
    tree["top/holed-end"] = holed.left(240000);
    makeTree(path("src"), tree);
    // Punch the holes, so that the tools that look for them store them as such.
    for (QString const name : {"top/holed", "top/holed-end"}) {
        // Opening truncates the file that makeTree wrote in full. Only the two data ranges are
        // written again, so the gaps can become real holes where the file system supports them.
        QFile file(path("src/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(holed.left(5000)), 5000);
        ASSERT_TRUE(file.seek(150000));
        ASSERT_EQ(file.write(holed.mid(150000, 70000)), 70000);
        // The last write ends at 220000; resize extends the file to 300000 or 240000 bytes without
        // writing the zeros.
        ASSERT_TRUE(file.resize(tree.at(name).size()));
    }
    QString const src = path("src");
    // Holes stored as sparse files are refused (a sparse file unpacks to any
    // size from a few bytes); stored as zeros they unpack as they were.
    struct Case {
        char const* file;
        FileArchive::Format format;
        QString program;
        QStringList arguments;
        // Set when the archive stores holes as such, in which case the read must fail.
        bool sparse;
    } const cases[] = {
        {"gnu.tar.gz", FileArchive::TarGz, "tar", {"-czf", path("gnu.tar.gz"), "top"}, false},
        {"pax.tar", FileArchive::Tar, "bsdtar", {"--no-read-sparse", "--format", "pax", "-cf", path("pax.tar"), "top"},
         false},
        {"sparse.tar.gz", FileArchive::TarGz, "tar", {"--sparse", "-czf", path("sparse.tar.gz"), "top"}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TOOL_OK(runTool(c.program, c.arguments, src));
        QString const destination = path(QStringLiteral("out-") + c.file);
        FileArchive archive;
        QFile file(path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(archive.open(FileArchive::Read, file, c.format, FileArchive::DefaultCompression));
        EXPECT_EQ(archive.readContents(destination), !c.sparse) << archive.errorString().toStdString();
        if (c.sparse) {
            EXPECT_TRUE(archive.errorString().endsWith(QStringLiteral("it is a sparse file, which is not accepted")));
            // The refusal leaves no trace, not even an empty destination folder.
            EXPECT_FALSE(QFileInfo::exists(destination));
        } else {
            EXPECT_EQ(readTree(destination), tree);
        }
    }

    QFile file(path("ours.tar.gz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::TarGz, FileArchive::GzipLevel0));
    ASSERT_TRUE(archive.addEntry(path("src/top")) && archive.close());
    // The archive is read again by its path, so the bytes still buffered in this QFile must reach
    // the disk first.
    file.close();
    EXPECT_TRUE(FileArchive::readContents(path("out-ours"), path("ours.tar.gz"), FileArchive::TarGz));
    EXPECT_EQ(readTree(path("out-ours")), tree);
}

TEST_F(FileArchiveTest, TarIsGnuFormatWithoutTrailingPadding)
{
    // Three entries are made on disk but only "one" is packed, so the exact size checked below
    // also shows that nothing else got in.
    makeTree(path("src"), {{"f", FolderMark}, {"f/one", "1"}, {"f/two", incompressibleBytes(513, 42)}});
    QFile file(path("t.tar"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::Tar, FileArchive::DefaultCompression));
    ASSERT_TRUE(archive.addEntry(path("src/f/one")));
    ASSERT_TRUE(archive.close());
    file.close();

    QByteArray const tar = readFile(path("t.tar"));
    // One header, one data block and the two zero blocks that end the
    // archive; no padding to a 10240-byte record.
    ASSERT_EQ(tar.size(), 512 + 512 + 1024);
    // The checks follow the fields of a tar header: name at 0, mode at 100, size at 124, type at
    // 156 and magic at 257. Lengths are given explicitly because the compared text contains zero
    // bytes.
    EXPECT_EQ(tar.left(4), QByteArray("one\0", 4));
    EXPECT_EQ(tar.mid(100, 8), QByteArray("0000644\0", 8));
    EXPECT_EQ(tar.mid(124, 12), QByteArray("00000000001\0", 12));
    EXPECT_EQ(tar[156], '0');
    // Two spaces and a zero after "ustar" mark the GNU variant; the POSIX one has a zero and the
    // digits "00" there.
    EXPECT_EQ(tar.mid(257, 8), QByteArray("ustar  \0", 8));
    EXPECT_EQ(tar.mid(512, 2), QByteArray("1\0", 2));
    EXPECT_EQ(tar.mid(1024), QByteArray(1024, '\0'));
}

TEST_F(FileArchiveTest, EntriesCarryTheirNamesPermissionsAndTypes)
{
    makeTree(path("src"), {{"f", FolderMark}, {"f/x", "x"}, {"g", FolderMark}, {"g/y", "y"}});
    QFile file(path("n.tar"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::Tar, FileArchive::DefaultCompression));
    // The given name replaces that of the folder itself, and its contents follow under it, as in
    // "renamed/x".
    EXPECT_TRUE(archive.addEntry(path("src/f"), "renamed"));
    // Here the folder keeps its own name below the prefix, which gives "pre/fix/g".
    EXPECT_TRUE(archive.addDirectoryWithPrefix(path("src/g"), "pre/fix"));
    EXPECT_TRUE(archive.addEntry(path("src/f/x"), "single"));
    EXPECT_TRUE(archive.addEntry(QByteArray("memory"), "mem/block"));
    EXPECT_TRUE(archive.touchEntry("touched"));
    // Neither a file passed as a folder nor a missing path spoils the archive: close() still
    // succeeds and the listing shows no entry for them.
    EXPECT_FALSE(archive.addDirectoryWithPrefix(path("src/f/x"), "p"));
    EXPECT_FALSE(archive.addEntry(path("missing")));
    EXPECT_FALSE(archive.errorString().isEmpty());
    ASSERT_TRUE(archive.close());
    file.close();

    ToolResult const listing = runTool("bsdtar", {"-tvf", path("n.tar")});
    EXPECT_TOOL_OK(listing);
    QStringList lines = listing.output.split('\n', Qt::SkipEmptyParts);
    QStringList summary;
    for (QString const& line : lines) {
        QStringList const fields = line.split(' ', Qt::SkipEmptyParts);
        // The first field of a listing line is the mode and the last is the name, which works
        // because none of these names contains a space.
        summary << fields.first() + ' ' + fields.last();
    }
    EXPECT_EQ(summary, QStringList({"drwxr-xr-x renamed/", "-rw-r--r-- renamed/x", "drwxr-xr-x pre/fix/g/",
                                    "-rw-r--r-- pre/fix/g/y", "-rw-r--r-- single", "-rw-r--r-- mem/block",
                                    "-rw-r--r-- touched"}));
    // Only the memory block carries a time stamp.
    for (QString const& line : lines)
        EXPECT_EQ(line.endsWith("mem/block"), !line.contains(" 1970 ")) << line.toStdString();
}

// The archive may begin anywhere on a device: the writer starts at the current position, and the
// reader must be placed there before it is called.
TEST_F(FileArchiveTest, ArchiveMayFollowAHeaderOnTheDevice)
{
    QByteArray const header("HEADER-BEFORE-THE-ARCHIVE");
    for (FileArchive::Format format : {FileArchive::TarGz, FileArchive::Zip, FileArchive::SevenZip}) {
        SCOPED_TRACE(int(format));
        makeTree(path("src"), sampleTree());
        QString const archivePath = path(QStringLiteral("h%1").arg(int(format)));
        {
            // The inner scope ends the archive and then closes the file, so all bytes are on disk
            // when the path is opened again for reading.
            QFile file(archivePath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(header);
            FileArchive archive;
            ASSERT_TRUE(archive.open(FileArchive::Write, file, format, FileArchive::DefaultCompression));
            ASSERT_TRUE(archive.addEntry(path("src/top")));
            ASSERT_TRUE(archive.close());
        }
        QFile file(archivePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Reading the header checks that the writer left it alone, and also moves the device to
        // the first byte of the archive.
        ASSERT_EQ(file.read(header.size()), header);
        QString const destination = path(QStringLiteral("out%1").arg(int(format)));
        EXPECT_TRUE(FileArchive::readContents(destination, file, format));
        EXPECT_EQ(readTree(destination), sampleTree());
    }
}

TEST_F(FileArchiveTest, ReadsAndWritesThroughFunctions)
{
    makeTree(path("src"), sampleTree());
    for (FileArchive::Format format : {FileArchive::TarGz, FileArchive::Tar, FileArchive::Zip}) {
        SCOPED_TRACE(int(format));
        QByteArray bytes;
        // A sink returns how many bytes it took; returning the full length means the block was
        // accepted.
        FileArchive::BlockSink sink = [&bytes](void const* block, unsigned long length) {
            bytes.append(static_cast<char const*>(block), int(length));
            return length;
        };
        FileArchive writer;
        ASSERT_TRUE(writer.open(sink, format, FileArchive::DefaultCompression));
        ASSERT_TRUE(writer.addEntry(path("src/top")));
        ASSERT_TRUE(writer.close());

        // Hands out the bytes in uneven blocks.
        int offset = 0;
        // At the end length becomes 0, which tells the reader that there is no more data. The
        // pointer refers into bytes, which must stay unchanged while reading.
        FileArchive::BlockSource source = [&bytes, &offset](void const** block) {
            int const length = qMin(777, bytes.size() - offset);
            *block = bytes.constData() + offset;
            offset += length;
            return static_cast<unsigned long>(length);
        };
        QString const destination = path(QStringLiteral("fn%1").arg(int(format)));
        EXPECT_TRUE(FileArchive::readContents(destination, source, format));
        EXPECT_EQ(readTree(destination), sampleTree());
    }
}

TEST_F(FileArchiveTest, FunctionFailuresAndRefusedCombinationsFail)
{
    makeTree(path("src"), sampleTree());
    // The largest unsigned long, written as -1, is how a block function reports failure.
    FileArchive::BlockSink failing = [](void const*, unsigned long) { return static_cast<unsigned long>(-1); };
    FileArchive writer;
    // With a function as the target, an unsupported combination returns false and leaves the
    // writer closed. On a device the same mistake ends the program, as
    // RefusedCombinationOnADeviceIsFatal checks.
    EXPECT_FALSE(writer.open(failing, FileArchive::Zip, FileArchive::Lzma2Compression));
    EXPECT_FALSE(writer.open(failing, FileArchive::Tar, FileArchive::GzipLevel0));
    EXPECT_FALSE(writer.isOpen());
    ASSERT_TRUE(writer.open(failing, FileArchive::Tar, FileArchive::DefaultCompression));
    // The failure may surface while the entry is added or only at close(), depending on when a
    // block is handed to the sink, so the test accepts either.
    bool const added = writer.addEntry(path("src/top"));
    EXPECT_FALSE(added && writer.close());
    EXPECT_TRUE(writer.errorString().contains("Write function failed")) << writer.errorString().toStdString();

    FileArchive::BlockSource broken = [](void const** block) {
        *block = nullptr;
        return static_cast<unsigned long>(-1);
    };
    EXPECT_FALSE(FileArchive::readContents(path("none"), broken, FileArchive::Tar));
    EXPECT_FALSE(QFileInfo::exists(path("none")));

    // An empty std::function throws when called. The exception passes through open(), and the
    // reader must be left closed afterwards.
    FileArchive::BlockSource empty;
    FileArchive reader;
    EXPECT_THROW(reader.open(empty, FileArchive::Tar), std::bad_function_call);
    EXPECT_FALSE(reader.isOpen());
}

TEST_F(FileArchiveTest, OpenRefusesASecondOpenUnknownModesAndClosedDevices)
{
    QBuffer first;
    first.open(QIODevice::WriteOnly);
    QBuffer second;
    second.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, first, FileArchive::Tar, FileArchive::DefaultCompression));
    // The refused second open must not disturb the first: the archive stays open, and the next
    // entry still goes to the first buffer.
    EXPECT_FALSE(archive.open(FileArchive::Write, second, FileArchive::Tar, FileArchive::DefaultCompression));
    EXPECT_TRUE(archive.isOpen());
    EXPECT_TRUE(archive.touchEntry("still-first"));
    // Listing fails on an archive open for writing, yet the caller's list is cleared, so no old
    // names remain in it.
    QStringList names{"x"};
    EXPECT_FALSE(archive.listContents(names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(archive.close());
    // Closing again is harmless and reports success.
    EXPECT_TRUE(archive.close());
    EXPECT_TRUE(first.data().contains("still-first"));
    EXPECT_TRUE(second.data().isEmpty());

    FileArchive other;
    EXPECT_FALSE(other.open(FileArchive::Mode(2), second, FileArchive::Tar, FileArchive::DefaultCompression));
    // This buffer is never opened, so reading from it and writing to it must both be refused at
    // open() and leave the archive closed.
    QBuffer closed;
    EXPECT_FALSE(other.open(FileArchive::Read, closed, FileArchive::Tar, FileArchive::DefaultCompression));
    EXPECT_TRUE(other.errorString().contains("IO device isn't open")) << other.errorString().toStdString();
    EXPECT_FALSE(other.open(FileArchive::Write, closed, FileArchive::Zip, FileArchive::DefaultCompression));
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(other.touchEntry("x"));
    EXPECT_FALSE(other.readContents(path("x")));
}

TEST_F(FileArchiveTest, RefusedCombinationOnADeviceIsFatal)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    // EXPECT_DEATH runs the statement in a child process, so the test program survives. The
    // message is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(archive.open(FileArchive::Write, buffer, FileArchive::Zip, FileArchive::Lzma2Compression),
                 "Assert: 'formatSupportsCompressionMode\\(format, compression\\)' is FALSE");
}

TEST_F(FileArchiveTest, FormatSupportsCompressionModeAnswersTheTable)
{
    using A = FileArchive;
    // Checks all twelve pairs: default compression goes with every format, LZMA2 with SevenZip
    // only and level 0 with TarGz only.
    for (A::Format format : {A::TarGz, A::Tar, A::Zip, A::SevenZip}) {
        SCOPED_TRACE(int(format));
        EXPECT_TRUE(A::formatSupportsCompressionMode(format, A::DefaultCompression));
        EXPECT_EQ(A::formatSupportsCompressionMode(format, A::Lzma2Compression), format == A::SevenZip);
        EXPECT_EQ(A::formatSupportsCompressionMode(format, A::GzipLevel0), format == A::TarGz);
    }
}

TEST_F(FileArchiveTest, CountsUncompressedAndPaddedBytes)
{
    // The sizes lie around the 4096-byte unit of the padded count: 1 rounds up to 4096, 4096
    // stays, and 4097 becomes 8192.
    makeTree(path("src"), {{"one", "1"}, {"block", QByteArray(4096, 'b')}, {"more", QByteArray(4097, 'm')}});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
    ASSERT_TRUE(archive.addEntry(path("src/one")));
    ASSERT_TRUE(archive.addEntry(QByteArray(), "empty"));
    // The empty entry adds nothing to either sum, so padding does not turn 0 into a whole unit.
    EXPECT_EQ(archive.getUncompressedSize(), 1u);
    EXPECT_EQ(archive.getUncompressedPaddedSize(), 4096u);
    ASSERT_TRUE(archive.addEntry(path("src/block")));
    ASSERT_TRUE(archive.addEntry(path("src/more")));
    ASSERT_TRUE(archive.touchEntry("touched"));
    EXPECT_EQ(archive.getUncompressedSize(), 1u + 4096u + 4097u);
    // The sums are 8194 bytes plain and 16384 padded; the touched entry changes neither.
    EXPECT_EQ(archive.getUncompressedPaddedSize(), 4096u + 4096u + 8192u);
    ASSERT_TRUE(archive.close());

    // The same object may be opened again after close(), and both counters then start from zero.
    ASSERT_TRUE(archive.open(FileArchive::Write, again, FileArchive::Tar, FileArchive::DefaultCompression));
    EXPECT_EQ(archive.getUncompressedSize(), 0u);
    EXPECT_EQ(archive.getUncompressedPaddedSize(), 0u);
}

TEST_F(FileArchiveTest, ReportsProgress)
{
    int reports = 0;
    // The handler passes its last constructor argument back to the callback, which is how the
    // function without captures reaches the counter.
    ProgressHandler handler([](unsigned long, unsigned long, void* count) { ++*static_cast<int*>(count); },
                            nullptr, &reports);
    // The sample is packed by another archive object without this handler, so only the read below
    // is counted.
    ASSERT_TRUE(writeSample(path("p.tar"), FileArchive::Tar, FileArchive::DefaultCompression));
    FileArchive archive;
    archive.setProgressHandler(&handler);
    QFile file(path("p.tar"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(archive.open(FileArchive::Read, file, FileArchive::Tar, FileArchive::DefaultCompression));
    EXPECT_TRUE(archive.readContents(path("p")));
    // The sample has eight entries, so there must be at least nine reports.
    EXPECT_GT(reports, int(sampleTree().size()));
}

// A reader that knows what its archives can hold stops at the first entry
// past its bounds, and a cancelled handler stops a read; nothing of such a
// read is left in the destination.
TEST_F(FileArchiveTest, AReadStopsAtItsBoundsOrWhenCancelled)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        FileArchive archive;
        archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression);
        for (int i = 0; i < 5; ++i)
            archive.touchEntry(QStringLiteral("entry%1").arg(i));
        // The sixth entry has a path of 62 bytes ("a/" and 60 letters) on two levels. The bounds
        // below fit exactly at 6, 62 and 2, and each fails when lowered by one.
        archive.addEntry(QByteArray("x"), QStringLiteral("a/") + QString(60, QLatin1Char('n')));
        archive.close();
    }
    struct Case {
        char const* name;
        // Zero means no bound, here as for the other two limits.
        quint64 maxEntries;
        int maxPathBytes;
        int maxDepth;
        bool cancelled;
        char const* error; // null: the read succeeds
    };
    Case const cases[] = {
        {"no bounds", 0, 0, 0, false, nullptr},
        {"bounds that fit", 6, 62, 2, false, nullptr},
        {"one entry too many", 5, 0, 0, false, "The archive holds more than 5 entries, the most that its reader accepts"},
        {"a path too long", 0, 61, 0, false, "Refused entry 'a/nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...': its path is longer than 61 bytes"},
        {"a path too deep", 0, 0, 1, false, "Refused entry 'a/nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...': its path is more than 1 levels deep"},
        {"cancelled", 0, 0, 0, true, "Cancelled"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case, from pointer subtraction, gives each one a destination of its
        // own.
        QString const destination = path(QStringLiteral("bounded-%1").arg(&c - cases));
        ProgressHandler handler;
        if (c.cancelled)
            handler.cancel();
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
        archive.setProgressHandler(&handler);
        // Limits and handler are set after open() and before readContents(), so they need not be
        // known when the archive is opened.
        ArchiveReadLimits limits;
        limits.maxEntries = c.maxEntries;
        limits.maxPathBytes = c.maxPathBytes;
        limits.maxDepth = c.maxDepth;
        archive.setReadLimits(limits);
        bool const read = archive.readContents(destination);
        EXPECT_EQ(read, c.error == nullptr) << archive.errorString().toStdString();
        if (c.error) {
            EXPECT_EQ(archive.errorString(), QString::fromLatin1(c.error));
            // A stopped read may leave the destination absent or as an empty folder; both count as
            // nothing left.
            EXPECT_TRUE(!QFileInfo::exists(destination) || QDir(destination).isEmpty());
        } else {
            // "entry4" is the last of the five touched entries, so its presence shows that the
            // read got past the first ones.
            EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("/entry4")));
        }
    }
}

// What an extraction synced while a test listened.
static QStringList syncedByExtraction;

// The hook is a plain function without a context argument, so it can hand on what it saw only
// through the static list.
static void recordExtractionSync(QString const& path)
{
    syncedByExtraction << path;
}

TEST_F(FileArchiveTest, AnExtractionSyncsEveryFileUnlessItsDestinationIsACopy)
{
    ASSERT_TRUE(writeSample(path("c.tar.gz"), FileArchive::TarGz, FileArchive::DefaultCompression));
    // Counts what is not a folder: five of the eight entries of the sample.
    std::size_t const files = std::size_t(std::count_if(sampleTree().begin(), sampleTree().end(), [](auto const& entry) {
        return entry.second != FolderMark;
    }));
    // With no files, the synced and the unsynced run would both expect 0 and the test would show
    // nothing.
    ASSERT_GT(files, 0u);
    for (bool const sync : {true, false}) {
        SCOPED_TRACE(sync ? "synced" : "a copy");
        QString const destination = path(sync ? "synced" : "copy");
        QFile file(path("c.tar.gz"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The hook listens in this process: the extraction runs here, as it
        // runs in a reading process.
        FileArchive archive;
        archive.setReadInThisProcess(true);
        ASSERT_TRUE(archive.open(FileArchive::Read, file, FileArchive::TarGz, FileArchive::DefaultCompression));
        archive.setSyncToDisk(sync);
        syncedByExtraction.clear();
        // The hook is global to the process. It is installed just for the read and taken out
        // before the checks, so syncs made elsewhere are not recorded.
        DurableFile::setSyncHook(&recordExtractionSync);
        bool const read = archive.readContents(destination);
        DurableFile::setSyncHook(nullptr);
        EXPECT_TRUE(read) << archive.errorString().toStdString();
        // One recorded path is expected per file when syncing and none otherwise; folders do not
        // add to the count.
        EXPECT_EQ(std::size_t(syncedByExtraction.size()), sync ? files : 0u);
        EXPECT_EQ(readTree(destination), sampleTree());
    }
}

TEST_F(FileArchiveTest, ReadSingleEntryExtractsOnlyTheNamedFile)
{
    ASSERT_TRUE(writeSample(path("s.tar.gz"), FileArchive::TarGz, FileArchive::DefaultCompression));
    EXPECT_TRUE(FileArchive::readSingleEntry(path("s.tar.gz"), "top/sub/data.bin", path("one")));
    // The folders leading to the file are made as well, but none of their other contents.
    EXPECT_EQ(readTree(path("one")), Tree({{"top", FolderMark}, {"top/sub", FolderMark},
                                           {"top/sub/data.bin", sampleTree().at("top/sub/data.bin")}}));

    // Folders with and without a slash, an unknown name and an empty one cannot be read as a
    // single entry, and asking for them must not create the destination.
    for (char const* name : {"top/sub", "top/sub/", "missing", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileArchive::readSingleEntry(path("s.tar.gz"), name, path("none")));
        EXPECT_FALSE(QFileInfo::exists(path("none")));
    }
    EXPECT_FALSE(FileArchive::readSingleEntry(path("no-such.tar.gz"), "top/a.txt", path("none")));
}

TEST_F(FileArchiveTest, ListingADamagedArchiveKeepsTheNamesReadBeforeTheDamage)
{
    makeTree(path("src"), {{"d", FolderMark},
                           {"d/1", incompressibleBytes(1000, 42)},
                           {"d/2", incompressibleBytes(3000, 42)},
                           {"d/3", incompressibleBytes(3000, 42)}});
    QFile file(path("l.tar"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive writer;
    ASSERT_TRUE(writer.open(FileArchive::Write, file, FileArchive::Tar, FileArchive::DefaultCompression));
    for (char const* name : {"d/1", "d/2", "d/3"})
        ASSERT_TRUE(writer.addEntry(path("src/") + name, name));
    ASSERT_TRUE(writer.close());
    file.close();

    QByteArray const whole = readFile(path("l.tar"));
    // Cut inside the data of "d/2": its header was read, "d/3" never is.
    QBuffer cut;
    // Header and padded data of "d/1" take 512 and 1024 bytes and the header of "d/2" another 512.
    // The cut then leaves 1000 of its 3000 data bytes.
    cut.setData(whole.left(512 + 1024 + 512 + 1000));
    cut.open(QIODevice::ReadOnly);
    FileArchive reader;
    ASSERT_TRUE(reader.open(FileArchive::Read, cut, FileArchive::Tar, FileArchive::DefaultCompression));
    // The old name must be gone afterwards even though the listing fails, while the names read
    // before the damage stay.
    QStringList names{"stale"};
    EXPECT_FALSE(reader.listContents(names));
    EXPECT_EQ(names, QStringList({"d/1", "d/2"}));
    EXPECT_FALSE(reader.errorString().isEmpty());

    // The file convenience clears the list on failure.
    writeFile(path("cut.tar.gz"), whole.left(1500));
    // 1500 bytes end within the data of "d/1", which runs from 512 to 1512. Its header can still
    // be read, but this function keeps no partial list.
    EXPECT_FALSE(FileArchive::listContents(path("cut.tar.gz"), names));
    EXPECT_TRUE(names.isEmpty());
}

// A tar archive whose first file announces `announced` bytes; the header
// checksum is recomputed so that only the size is wrong.
// An archive of the given format holding one memory entry.
QByteArray archiveHolding(FileArchive::Format format, QByteArray const& data, char const* name)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    archive.open(FileArchive::Write, buffer, format, FileArchive::DefaultCompression);
    archive.addEntry(data, name);
    archive.close();
    return bytes;
}

// Expects octalSize in octal digits, at most 11 of them: rightJustified does not shorten a longer
// text, and the header would grow and shift its later fields.
QByteArray tarAnnouncing(QByteArray const& octalSize, QByteArray const& data)
{
    QByteArray bytes = archiveHolding(FileArchive::Tar, data, "big");
    // The size field takes 12 bytes, eleven digits and a zero. "11610" is octal for 5000, the true
    // length of the test data, and eleven sevens are one byte less than 8 GiB.
    bytes.replace(124, 12, octalSize.rightJustified(11, '0') + '\0');
    // The checksum is defined over the header with its own eight bytes taken as spaces, so they
    // are blanked before summing.
    bytes.replace(148, 8, QByteArray(8, ' '));
    unsigned int sum = 0;
    for (int i = 0; i < 512; ++i)
        sum += quint8(bytes[i]);
    // Written as six octal digits, a zero and a space, the customary form of this field.
    bytes.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0' + ' ');
    return bytes;
}

TEST_F(FileArchiveTest, DamagedArchivesFailWithoutLeavingPartialFiles)
{
    QByteArray const data = incompressibleBytes(5000, 42);
    QByteArray const tarGz = archiveHolding(FileArchive::TarGz, data, "big");
    QByteArray const zip = archiveHolding(FileArchive::Zip, data, "big");
    QByteArray const sevenZip = archiveHolding(FileArchive::SevenZip, data, "big");
    // Damage in the compressed tar header (damage in stored file data is
    // found by the gzip trailer check, tested with the archive's integrity).
    QByteArray corruptGz = tarGz;
    // Byte 30 is past the fixed ten bytes that open a gzip header, so the file is still recognised
    // as gzip.
    corruptGz[30] = char(~corruptGz[30]);

    struct Case {
        char const* name;
        QByteArray bytes;
        FileArchive::Format format;
    } const cases[] = {
        {"tar cut in the data", tarAnnouncing("11610", data).left(512 + 2000), FileArchive::Tar},
        {"tar announcing 8 GiB", tarAnnouncing("77777777777", data), FileArchive::Tar},
        {"tar.gz cut", tarGz.left(tarGz.size() / 2), FileArchive::TarGz},
        {"tar.gz corrupted", corruptGz, FileArchive::TarGz},
        {"zip cut in the data", zip.left(zip.size() / 2), FileArchive::Zip},
        {"7z cut", sevenZip.left(sevenZip.size() - 20), FileArchive::SevenZip},
        {"7z cut in the data", sevenZip.left(sevenZip.size() / 2), FileArchive::SevenZip},
        {"garbage as tar", incompressibleBytes(3000, 42), FileArchive::Tar},
        {"garbage as tar.gz", incompressibleBytes(3000, 42), FileArchive::TarGz},
        {"garbage as zip", incompressibleBytes(3000, 42), FileArchive::Zip},
        {"garbage as 7z", incompressibleBytes(3000, 42), FileArchive::SevenZip},
        {"empty as zip", QByteArray(), FileArchive::Zip},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const archivePath = path("damaged");
        // The same path is used for each case; writeFile truncates it, so no bytes of a longer
        // earlier archive remain behind a shorter one.
        writeFile(archivePath, c.bytes);
        QString const destination = path("out");
        EXPECT_FALSE(FileArchive::readContents(destination, archivePath, c.format));
        EXPECT_FALSE(QFileInfo::exists(destination + "/big"));
        // Clears what a failed read may have left, so the next case starts without a destination.
        QDir(destination).removeRecursively();
    }
    // The unchanged archives extract, so the failures above come from the damage.
    writeFile(path("good.tar"), tarAnnouncing("11610", data));
    // This archive went through the same header rewriting with the true size, so it also shows
    // that the recomputed checksum is accepted.
    EXPECT_TRUE(FileArchive::readContents(path("good"), path("good.tar"), FileArchive::Tar));
    EXPECT_EQ(readFile(path("good/big")), data);
}

// Describes an entry for libarchive directly, including names and links that the writer under test
// offers no way to produce.
struct HostileEntry {
    char const* name;
    unsigned int type; // AE_IFREG, AE_IFDIR, AE_IFLNK, or 0 for a hard link
    char const* target; // for links; "%OUT%" stands for the outside folder
};

// refused is the expected outcome of extracting the whole archive; single entries of a refused
// archive may still be readable.
struct HostileCase {
    char const* name;
    std::vector<HostileEntry> entries;
    bool refused;
};

// Writes an archive with entries that our own writer would never make.
QByteArray hostileArchive(std::vector<HostileEntry> const& entries, QString const& outside, int format)
{
    struct archive* a = archive_write_new();
    archive_write_set_format(a, format);
    // The archive is built in a fixed buffer of 1 MiB, ample for a few entries with short
    // payloads. libarchive reports the bytes filled through used.
    std::vector<char> storage(1 << 20);
    size_t used = 0;
    archive_write_open_memory(a, storage.data(), storage.size(), &used);
    for (HostileEntry const& e : entries) {
        QByteArray const name = QString(e.name).replace("%OUT%", outside).toUtf8();
        QByteArray const target = e.target ? QString(e.target).replace("%OUT%", outside).toUtf8() : QByteArray();
        QByteArray const data = e.type == AE_IFREG ? QByteArray("payload of ") + e.name : QByteArray();
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, name.constData());
        // libarchive has no file type for hard links: such an entry is a regular file that has a
        // link target set.
        if (e.type == 0) {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink_utf8(entry, target.constData());
        } else {
            archive_entry_set_filetype(entry, e.type);
        }
        if (e.type == AE_IFLNK)
            archive_entry_set_symlink_utf8(entry, target.constData());
        archive_entry_set_perm(entry, 0644);
        // Must equal the length of the data written after the header; folders and links have no
        // data and get 0.
        archive_entry_set_size(entry, data.size());
        EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << archive_error_string(a);
        if (!data.isEmpty())
            archive_write_data(a, data.constData(), size_t(data.size()));
        // Writing the header does not pass ownership of the entry, so it is freed here for each
        // round.
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive, such as the directory of a zip file, so used has its
    // final value only afterwards.
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(storage.data(), int(used));
}

// Most refused lists end in a plain "after.txt", which shows whether reading went on past the bad
// entry. The forbidden files have "evil" in their names, so the tests can look for that word.
HostileCase const hostileCases[] = {
    {"parent", {{"ok.txt", AE_IFREG, nullptr}, {"../evil.txt", AE_IFREG, nullptr}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"parent inside a path", {{"a/../../evil.txt", AE_IFREG, nullptr}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"parent folder", {{"../evil", AE_IFDIR, nullptr}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"absolute", {{"%OUT%/evil.txt", AE_IFREG, nullptr}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"absolute folder", {{"%OUT%/evil", AE_IFDIR, nullptr}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"symlink up", {{"link", AE_IFLNK, "../outside"}, {"link/evil.txt", AE_IFREG, nullptr}}, true},
    {"symlink absolute", {{"link", AE_IFLNK, "%OUT%"}, {"link/evil.txt", AE_IFREG, nullptr}}, true},
    {"symlink up from a folder", {{"a/link", AE_IFLNK, "../../outside"}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"hard link out", {{"hard", 0, "../outside/evil.txt"}, {"after.txt", AE_IFREG, nullptr}}, true},
    {"hard link absolute", {{"hard", 0, "%OUT%/evil.txt"}, {"after.txt", AE_IFREG, nullptr}}, true},
    // Paths that stay inside are extracted; links are never made.
    {"parent that stays inside", {{"a/../b.txt", AE_IFREG, nullptr}, {"./c.txt", AE_IFREG, nullptr}}, false},
    {"links inside", {{"a.txt", AE_IFREG, nullptr}, {"sub/link", AE_IFLNK, "../a.txt"}, {"hard", 0, "a.txt"}}, false},
};

// Names the case in failure messages in place of a dump of its bytes.
void PrintTo(HostileCase const& c, std::ostream* os)
{
    *os << c.name;
}

bool hasHardLink(HostileCase const& c)
{
    return std::any_of(c.entries.begin(), c.entries.end(), [](HostileEntry const& e) { return e.type == 0; });
}

// Each parameter pairs a list of entries with the libarchive format code used to store it.
class FileArchiveHostileTest : public FileArchiveTest,
                               public ::testing::WithParamInterface<std::tuple<HostileCase, int>>
{
protected:
    // Both folders exist before the read, so a write that went astray would not fail merely for
    // want of a folder.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(outside()));
        ASSERT_TRUE(QDir().mkpath(destination()));
    }
    // A folder beside the destination, which must stay empty.
    QString outside() const { return path("outside"); }
    // Lies two levels down, so "../evil.txt" would land in "dest", still within the temporary
    // folder and where the tests look for it.
    QString destination() const { return path("dest/inner"); }
};

TEST_P(FileArchiveHostileTest, ExtractionNeverWritesOutsideTheDestination)
{
    auto const& [c, format] = GetParam();
    QByteArray bytes = hostileArchive(c.entries, outside(), format);
    // Both tar flavours are read as Tar; the reader is not told which of them was written.
    FileArchive::Format const ours = format == ARCHIVE_FORMAT_ZIP ? FileArchive::Zip : FileArchive::Tar;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Read, buffer, ours, FileArchive::DefaultCompression));
    // The "links inside" case expects success although its links are not made: they are left out
    // without failing the read.
    EXPECT_EQ(archive.readContents(destination()), !c.refused);
    EXPECT_TRUE(readTree(outside()).empty());
    EXPECT_EQ(readTree(path("dest")).count("evil.txt"), 0u);
    Tree const extracted = readTree(destination());
    if (c.refused) {
        EXPECT_TRUE(archive.errorString().startsWith("Refused")) << archive.errorString().toStdString();
        // Nothing after the refused entry is written.
        EXPECT_EQ(extracted.count("after.txt"), 0u);
    } else {
        // An entry that was left out, such as a link pointing inside, must not leave an error
        // message after a successful read.
        EXPECT_TRUE(archive.errorString().isEmpty()) << archive.errorString().toStdString();
        for (auto const& [name, content] : extracted)
            EXPECT_NE(content, LinkMark) << name.toStdString();
    }
    for (auto const& [name, content] : extracted)
        EXPECT_FALSE(name.contains("evil")) << name.toStdString();
}

TEST_P(FileArchiveHostileTest, SingleEntryReadRefusesTheSameEntries)
{
    auto const& [c, format] = GetParam();
    QByteArray bytes = hostileArchive(c.entries, outside(), format);
    FileArchive::Format const ours = format == ARCHIVE_FORMAT_ZIP ? FileArchive::Zip : FileArchive::Tar;
    // Each entry is asked for in turn under the exact name stored in the archive, with a fresh
    // reader but the same destination.
    for (HostileEntry const& e : c.entries) {
        QString const name = QString(e.name).replace("%OUT%", outside());
        SCOPED_TRACE(name.toStdString());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, ours, FileArchive::DefaultCompression));
        // Plain files inside the folder are read; links and folders never are.
        bool const readable = e.type == AE_IFREG && !QDir::cleanPath(name).startsWith("..") && !name.startsWith('/');
        // "a/../b.txt" cleans to "b.txt" and is read, while "a/../../evil.txt" cleans to
        // "../evil.txt" and is refused. "link/evil.txt" counts as readable because the link before
        // it is not created, so the file lands in an ordinary folder.
        EXPECT_EQ(archive.readSingleEntry(name, destination()), readable);
        // A refusal always comes with a message and a success with none, so callers can rely on
        // both.
        EXPECT_EQ(archive.errorString().isEmpty(), readable) << archive.errorString().toStdString();
        EXPECT_TRUE(readTree(outside()).empty());
        EXPECT_EQ(readTree(path("dest")).count("evil.txt"), 0u);
    }
}

// Zip has no hard links.
std::vector<std::tuple<HostileCase, int>> hostileParameters()
{
    std::vector<std::tuple<HostileCase, int>> parameters;
    // Twelve cases in three formats would make 36 pairs; the three cases with a hard link are left
    // out for zip, which leaves 33.
    for (HostileCase const& c : hostileCases) {
        for (int format : {ARCHIVE_FORMAT_TAR_GNUTAR, ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FORMAT_ZIP}) {
            if (format != ARCHIVE_FORMAT_ZIP || !hasHardLink(c))
                parameters.emplace_back(c, format);
        }
    }
    return parameters;
}

INSTANTIATE_TEST_SUITE_P(Hostile, FileArchiveHostileTest, ::testing::ValuesIn(hostileParameters()),
                         [](auto const& info) {
                             std::string name = std::get<0>(info.param).name;
                             // Test names may not contain spaces, so "parent inside a path"
                             // becomes "parent_inside_a_path_zip". The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             int const format = std::get<1>(info.param);
                             // The suffix keeps the names unique, since the same case is
                             // registered once per format.
                             return name + (format == ARCHIVE_FORMAT_ZIP          ? "_zip"
                                                : format == ARCHIVE_FORMAT_TAR_GNUTAR ? "_gnutar"
                                                                                      : "_pax");
                         });

} // namespace
