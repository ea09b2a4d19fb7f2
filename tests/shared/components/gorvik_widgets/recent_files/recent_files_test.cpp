/*
 * Checks the in-memory recent-files list: its order and maximum length, how paths are brought into
 * one form, and when it signals a change. The tests use absolute paths, mostly of files that do
 * not exist, which are only cleaned as text; one test creates a real file and a link to it. Signal
 * spies are attached after the list is filled, so they count only the step under test.
 */
#include <gorvik_widgets/recent_files/recent_files.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <list>

namespace {

QStringList pathsOf(RecentFiles const& files)
{
    QStringList out;
    for (QString const& path : files.getFilePaths())
        out << path;
    return out;
}

TEST(RecentFilesTest, PrependKeepsMostRecentFirstWithinTheMaximum)
{
    struct Case {
        char const* name;
        QStringList before; // most recent first
        QString prepended;
        Qt::CaseSensitivity sensitivity;
        QStringList after;
    };
    // The list holds three paths. Prepending /p/d to c, b, a pushes out a, while prepending the
    // held /p/b only moves it and drops nothing. Without case sensitivity /p/FILE replaces
    // /p/File, and the new spelling is kept. "/p/./x/../b//c" is cleaned to "/p/b/c" without
    // looking at the disk.
    Case const cases[] = {
        {"a new path drops the oldest", {"/p/c", "/p/b", "/p/a"}, "/p/d", Qt::CaseSensitive, {"/p/d", "/p/c", "/p/b"}},
        {"a held path moves up, nothing dropped", {"/p/c", "/p/b", "/p/a"}, "/p/b", Qt::CaseSensitive,
         {"/p/b", "/p/c", "/p/a"}},
        {"the front path stays", {"/p/c", "/p/b"}, "/p/c", Qt::CaseSensitive, {"/p/c", "/p/b"}},
        {"letter case makes another path", {"/p/File", "/p/b"}, "/p/file", Qt::CaseSensitive,
         {"/p/file", "/p/File", "/p/b"}},
        {"or the same one, taking the new case", {"/p/b", "/p/File"}, "/p/FILE", Qt::CaseInsensitive,
         {"/p/FILE", "/p/b"}},
        {"a missing file's path is cleaned", {"/p/a"}, "/p/./x/../b//c", Qt::CaseSensitive, {"/p/b/c", "/p/a"}},
        {"into an empty list", {}, "/p/a", Qt::CaseSensitive, {"/p/a"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecentFiles files(3);
        files.setCaseSensitivity(c.sensitivity);
        // With false the path goes to the back, so adding in the order of the case gives the same
        // order in the list.
        for (QString const& path : c.before)
            files.addFile(path, false);
        QSignalSpy changed(&files, &RecentFiles::changed);
        files.prependPath(c.prepended);
        EXPECT_EQ(pathsOf(files), c.after);
        // One signal even when the path was already at the front and the order stays the same.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(files[0], c.after.front());
    }
}

TEST(RecentFilesTest, ExistingFilesAreKeptByTheirCanonicalPath)
{
    QTemporaryDir dir;
    QString const target = dir.filePath(QStringLiteral("project.qvp"));
    QString const link = dir.filePath(QStringLiteral("link.qvp"));
    // Opening creates the file, and the temporary QFile closes it again at the end of the
    // statement. The link and the canonical path both need the file to exist.
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(target, link));
    QString const canonical = QFileInfo(target).canonicalFilePath();

    RecentFiles files(5);
    files.prependPath(link);
    // The link and the path with "/./" name the same file, so the second call finds the entry of
    // the first and the list keeps one path.
    files.prependPath(dir.path() + QStringLiteral("/./project.qvp"));
    EXPECT_EQ(pathsOf(files), QStringList{canonical});

    // Removal resolves the link in the same way; a comparison of the plain text would find
    // nothing.
    EXPECT_TRUE(files.removePath(link));
    EXPECT_EQ(files.count(), 0);
}

TEST(RecentFilesTest, RemoveAndClearAnnounceOnlyRealChanges)
{
    RecentFiles files(3);
    files.addFile(QStringLiteral("/p/b"), true);
    files.addFile(QStringLiteral("/p/a"), true); // front, unchanged, no signal
    EXPECT_EQ(pathsOf(files), (QStringList{"/p/a", "/p/b"}));
    QSignalSpy changed(&files, &RecentFiles::changed);

    EXPECT_FALSE(files.removePath(QStringLiteral("/p/c")));
    EXPECT_EQ(changed.count(), 0);
    // The argument is cleaned to /p/a before it is compared with the held paths.
    EXPECT_TRUE(files.removePath(QStringLiteral("/p/x/../a")));
    EXPECT_EQ(pathsOf(files), QStringList{"/p/b"});
    EXPECT_EQ(changed.count(), 1);

    files.clear();
    EXPECT_EQ(pathsOf(files), QStringList());
    EXPECT_EQ(changed.count(), 2);
    // Clearing an empty list is not a change, so the count stays at 2.
    files.clear();
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
