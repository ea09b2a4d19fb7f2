/*
 * Runs the FileSystem helpers against real files in a temporary folder and checks both the
 * returned value and what is left on disk. The delete and copy tests build small trees with hidden
 * entries, links or files already in place, then look at each side of the operation. Tests that
 * depend on process-wide state, namely the current folder and environment variables, save it,
 * change it only around the call and put it back before they check the results.
 */
#include <os/file_system.h>

#include "debug_capture.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test gets its own fixture and so its own temporary folder, which QTemporaryDir removes with
// its contents on destruction. The helpers take paths relative to that folder.
class FileSystemTest : public ::testing::Test
{
protected:
    QString path(QString const& relative) const { return m_dir.filePath(relative); }

    // Creates the parent folders first, since QFile::open does not. A fatal gtest assertion
    // returns from the function it stands in, so this must return void, and a failure ends the
    // helper but not the calling test.
    void makeFile(QString const& relative, QByteArray const& bytes = "x") const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The marker text tells a file that cannot be opened from one that is empty.
    QByteArray contents(QString const& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // Follows links, so a dangling link counts as absent. Tests that care about the link itself
    // ask isSymLink instead.
    bool exists(QString const& relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir m_dir;
};

TEST_F(FileSystemTest, RecursiveDeleteRemovesTreesWithHiddenEntries)
{
    makeFile(QStringLiteral("t/a.txt"));
    makeFile(QStringLiteral("t/.hidden"));
    makeFile(QStringLiteral("t/sub/.deep/b"));
    // A file without write permission must not stop the deletion of its tree.
    QFile(path(QStringLiteral("t/a.txt"))).setPermissions(QFileDevice::ReadOwner);
    EXPECT_TRUE(FileSystem::recursiveDelete(path(QStringLiteral("t")), false));
    EXPECT_FALSE(exists(QStringLiteral("t")));

    makeFile(QStringLiteral("c/.hidden"));
    makeFile(QStringLiteral("c/sub/b"));
    // With true as the second argument the folder is emptied but stays; with false, as above, it
    // goes too.
    EXPECT_TRUE(FileSystem::recursiveDelete(path(QStringLiteral("c")), true));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("c"))).isDir());
    // The Hidden flag matters: without it a leftover .hidden would not be counted and the folder
    // would pass as empty.
    EXPECT_TRUE(QDir(path(QStringLiteral("c"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    makeFile(QStringLiteral("single"));
    EXPECT_TRUE(FileSystem::recursiveDelete(path(QStringLiteral("single")), false));
    EXPECT_FALSE(exists(QStringLiteral("single")));

    // Deleting something that is not there is reported as a failure.
    EXPECT_FALSE(FileSystem::recursiveDelete(path(QStringLiteral("missing")), false));
}

TEST_F(FileSystemTest, RecursiveDeleteRemovesLinksNotTheirTargets)
{
    makeFile(QStringLiteral("outside/keep.txt"), "keep");
    makeFile(QStringLiteral("outside/.keep"), "keep");
    makeFile(QStringLiteral("t/a.txt"));
    // The links cover a folder, a file, a target that does not exist and, below, a link passed as
    // the path itself. Following any of those that lead to outside could destroy the keep files,
    // whose contents are compared at the end.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("t/folderLink"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/keep.txt")), path(QStringLiteral("t/fileLink"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("t/dangling"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("topLink"))));

    EXPECT_TRUE(FileSystem::recursiveDelete(path(QStringLiteral("t")), false));
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("t"))).exists());
    // Given as the path itself, even with a trailing separator, a link is removed and not followed.
    EXPECT_TRUE(FileSystem::recursiveDelete(path(QStringLiteral("topLink/")), false));
    // An exists check would look through the link at its target, so the link itself is queried.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("topLink"))).isSymLink());

    EXPECT_EQ(contents(QStringLiteral("outside/keep.txt")), QByteArray("keep"));
    EXPECT_EQ(contents(QStringLiteral("outside/.keep")), QByteArray("keep"));
}

TEST_F(FileSystemTest, RecursiveDeleteRefusesRelativePaths)
{
    makeFile(QStringLiteral("rel/dir/file"));
    // The current folder belongs to the whole process. It is restored right after the call, before
    // any assertion can leave the test early, so that later tests do not start in a folder that
    // has been removed.
    QString const previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    DebugCapture debug;
    bool const deleted = FileSystem::recursiveDelete(QStringLiteral("rel/dir"), false);
    QDir::setCurrent(previous);

    EXPECT_FALSE(deleted);
    EXPECT_TRUE(exists(QStringLiteral("rel/dir/file")));
    auto const entries = debug.taken();
    ASSERT_EQ(entries.size(), 1u);
    // A result of 0 from rfind with start position 0 means the entry begins with this text. The
    // line number that follows is not compared, so edits to the source that move it do not break
    // the test.
    EXPECT_EQ(entries[0].rfind("Error Tried to delete non-absolute path rel/dir at line ", 0), 0u) << entries[0];
    EXPECT_NE(entries[0].find(" in file os/file_system\n"), std::string::npos) << entries[0];
}

TEST_F(FileSystemTest, RecursiveCopySkipsHiddenEntriesAndKeepsExistingFiles)
{
    makeFile(QStringLiteral("src/a.txt"), "a");
    makeFile(QStringLiteral("src/.hidden"), "h");
    makeFile(QStringLiteral("src/sub/b.txt"), "b");

    // Neither dst nor dst/deeper exists yet, so the copy has to create the missing parents as
    // well.
    EXPECT_TRUE(FileSystem::recursiveCopy(path(QStringLiteral("src")), path(QStringLiteral("dst/deeper"))));
    EXPECT_EQ(contents(QStringLiteral("dst/deeper/a.txt")), QByteArray("a"));
    EXPECT_EQ(contents(QStringLiteral("dst/deeper/sub/b.txt")), QByteArray("b"));
    EXPECT_FALSE(exists(QStringLiteral("dst/deeper/.hidden")));

    // A file that exists already stops the copy.
    EXPECT_FALSE(FileSystem::recursiveCopy(path(QStringLiteral("src")), path(QStringLiteral("dst/deeper"))));
    // A missing source fails without leaving an empty destination behind.
    EXPECT_FALSE(FileSystem::recursiveCopy(path(QStringLiteral("missing")), path(QStringLiteral("dst2"))));
    EXPECT_FALSE(exists(QStringLiteral("dst2")));
    // Into itself: refused before anything is made.
    EXPECT_FALSE(FileSystem::recursiveCopy(path(QStringLiteral("src")), path(QStringLiteral("src/inner"))));
    EXPECT_FALSE(exists(QStringLiteral("src/inner")));
    EXPECT_FALSE(FileSystem::recursiveCopyIfMissing(path(QStringLiteral("src")), path(QStringLiteral("src"))));
}

TEST_F(FileSystemTest, RecursiveCopyIfMissingCopiesOnlyWhatIsMissing)
{
    makeFile(QStringLiteral("src/a.txt"), "new a");
    makeFile(QStringLiteral("src/sub/b.txt"), "b");
    makeFile(QStringLiteral("src/.hidden"), "h");
    makeFile(QStringLiteral("dst/a.txt"), "old a");

    EXPECT_TRUE(FileSystem::recursiveCopyIfMissing(path(QStringLiteral("src")), path(QStringLiteral("dst"))));
    // Unlike recursiveCopy, an existing file is no failure here: the call returns true, the old
    // contents stay and the rest of the tree is still copied.
    EXPECT_EQ(contents(QStringLiteral("dst/a.txt")), QByteArray("old a"));
    EXPECT_EQ(contents(QStringLiteral("dst/sub/b.txt")), QByteArray("b"));
    EXPECT_FALSE(exists(QStringLiteral("dst/.hidden")));

    // The source may also be a single file, and a destination that already exists counts as
    // success.
    EXPECT_TRUE(FileSystem::recursiveCopyIfMissing(path(QStringLiteral("src/a.txt")), path(QStringLiteral("dst/a.txt"))));
    EXPECT_FALSE(FileSystem::recursiveCopyIfMissing(path(QStringLiteral("missing")), path(QStringLiteral("dst/m"))));
}

TEST_F(FileSystemTest, UniqueTempDirCountsUp)
{
    QString const parent = m_dir.path();
    // The bare name is tried first, then numbers from 0 are appended. The three calls give dp, dp0
    // and dp2, because the plain file dp1 made in between takes that name even though it is not a
    // folder.
    QString const first = FileSystem::getUniqueTempDir(QStringLiteral("dp"), parent);
    QString const second = FileSystem::getUniqueTempDir(QStringLiteral("dp"), parent);
    makeFile(QStringLiteral("dp1"));
    QString const third = FileSystem::getUniqueTempDir(QStringLiteral("dp"), parent);
    EXPECT_EQ(first, path(QStringLiteral("dp")));
    EXPECT_EQ(second, path(QStringLiteral("dp0")));
    EXPECT_EQ(third, path(QStringLiteral("dp2")));
    EXPECT_TRUE(QFileInfo(third).isDir());
    // With an empty base the bare name is not usable, so the result is the number alone.
    EXPECT_EQ(FileSystem::getUniqueTempDir(QString(), parent), path(QStringLiteral("0")));
    EXPECT_TRUE(FileSystem::getUniqueTempDir(QStringLiteral("x"), path(QStringLiteral("missing"))).isNull());

    // A null parent is the system temporary folder.
    QByteArray const previous = qgetenv("TMPDIR");
    // The folder dp made by the first call serves as the temporary folder. It is still empty, so
    // the name dp is free inside it and the result is dp/dp.
    qputenv("TMPDIR", path(QStringLiteral("dp")).toUtf8());
    QString const inTemp = FileSystem::getUniqueTempDir(QStringLiteral("dp"), QString());
    qputenv("TMPDIR", previous);
    EXPECT_EQ(inTemp, path(QStringLiteral("dp/dp")));
}

TEST_F(FileSystemTest, CleanFileName)
{
    struct Case {
        char const* name;
        QString input;
        QString expected;
    };
    // Only one leading full stop is removed, and each forbidden character becomes its own
    // underscore. So "..a:b" loses its first stop and turns its colon into "_", giving ".a_b".
    Case const cases[] = {
        {"OnlyTheFirstFullStopGoes", QStringLiteral("..a:b"), QStringLiteral(".a_b")},
        {"EachForbiddenCharacter", QStringLiteral("a\\b/c?d|e*f^g<h>i:j\"k"), QStringLiteral("a_b_c_d_e_f_g_h_i_j_k")},
        {"RunsReplacedOneByOne", QStringLiteral("a::b"), QStringLiteral("a__b")},
        {"LeadingFullStop", QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {"OtherCharactersStay", QStringLiteral("My Project (2) ü.txt"), QStringLiteral("My Project (2) ü.txt")},
        {"Empty", QString(), QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The function changes its argument in place and also returns the result, so it works on a
        // copy and both are compared.
        QString name = c.input;
        EXPECT_EQ(FileSystem::cleanFileName(name), c.expected);
        EXPECT_EQ(name, c.expected);
    }
}

TEST_F(FileSystemTest, UserFoldersComeFromTheStandardLocations)
{
    QTemporaryDir dir;
    QString const config = dir.filePath(QStringLiteral("config"));
    QString const data = dir.filePath(QStringLiteral("data"));
    QString const documents = dir.filePath(QStringLiteral("docs"));
    QDir().mkpath(config);
    {
        // The inner block closes the file, which flushes the entry to disk before the lookup reads
        // it.
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    }
    QByteArray const previousConfig = qgetenv("XDG_CONFIG_HOME");
    QByteArray const previousData = qgetenv("XDG_DATA_HOME");
    // On Linux, QStandardPaths finds the documents folder through user-dirs.dirs in the
    // configuration folder, and the generic data folder through XDG_DATA_HOME. Redirecting both
    // keeps the result independent of the user's own settings.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_DATA_HOME", data.toUtf8());
    QString const documentsFolder = FileSystem::getUserFolder(FileSystem::DocumentsFolder);
    QString const supportFolder = FileSystem::getUserFolder(FileSystem::ApplicationSupportFolder);
    qputenv("XDG_CONFIG_HOME", previousConfig);
    qputenv("XDG_DATA_HOME", previousData);

    EXPECT_EQ(documentsFolder, documents);
    EXPECT_EQ(supportFolder, data);
    EXPECT_FALSE(QFileInfo::exists(data)); // looked up, not created
    // An id that is neither of the two folders looked up above gives an empty string.
    EXPECT_TRUE(FileSystem::getUserFolder(FileSystem::DirectoryId(2)).isEmpty());
    EXPECT_TRUE(FileSystem::getSharedFolder(FileSystem::DocumentsFolder).isEmpty());
    EXPECT_TRUE(FileSystem::getSharedFolder(FileSystem::ApplicationSupportFolder).isEmpty());
}

} // namespace
