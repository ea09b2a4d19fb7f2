/*
 * Deletes and copies folder trees by recursion, creates a folder under a free name, cleans file
 * names and looks up standard folders. The public delete and copy calls check their paths once,
 * then hand over to recursive helpers that rely on that check. The first failure ends the
 * recursion and returns false through the levels above, with the work done so far left in place.
 */
#include "file_system.h"
#include "debug.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <limits>

namespace {

// The name under which this file's internal errors are reported.
constexpr char const* kSourceName = "os/file_system";

// Works depth first, because rmdir takes only an empty folder. contentsOnly spares the top folder
// alone, as nested calls pass false; a file or link given as path is removed whatever its value.
bool deleteEntry(QString const& path, bool contentsOnly)
{
    QFileInfo const info(path);
    // A link is removed itself, so that nothing outside the tree is touched.
    if (info.isSymLink())
        return QFile::remove(path);
    // exists() follows links, so a dangling link would be reported as missing here had it not been
    // handled above.
    if (!info.exists())
        return false;
    if (!info.isDir())
        return QFile::remove(path);

    // System takes in sockets, pipes and dangling links, which would
    // otherwise stay behind and keep the folder from being removed.
    QStringList const names = QDir(path).entryList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (QString const& name : names) {
        if (!deleteEntry(path + QDir::separator() + name, false))
            return false;
    }
    if (contentsOnly)
        return true;
    return QDir().rmdir(path);
}

// A destination inside the source would be copied into itself without end.
bool isInside(QString const& destination, QString const& source)
{
    QString const from = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    QString const to = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    // The added slash keeps siblings apart: for source /a/b, the destination /a/b/c is inside but
    // /a/bc is not.
    return to == from || to.startsWith(from + QLatin1Char('/'));
}

// mkpath succeeds on a folder that is already there, so trees merge until a file name clashes;
// QFile::copy then refuses to overwrite and the copy ends.
bool copyTree(QString const& source, QString const& destination)
{
    QFileInfo const info(source);
    if (!info.exists())
        return false;
    if (!info.isDir())
        return QFile::copy(source, destination);
    if (!QDir().mkpath(destination))
        return false;
    // Without the System filter dangling links are not listed; a listed one would fail the
    // exists() test and end the whole copy.
    QStringList const names = QDir(source).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (QString const& name : names) {
        if (!copyTree(source + QDir::separator() + name, destination + QDir::separator() + name))
            return false;
    }
    return true;
}

// An existing destination file counts as done and is kept whatever its content. Folders are
// entered even when the destination has them, so that files missing deeper down are still copied.
bool copyMissing(QString const& source, QString const& destination)
{
    if (QFileInfo(source).isDir()) {
        if (!QDir(destination).mkpath(QStringLiteral(".")))
            return false;
        QDir const from(source);
        QDir const to(destination);
        QStringList const names = from.entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
        for (QString const& name : names) {
            if (!copyMissing(from.filePath(name), to.filePath(name)))
                return false;
        }
        return true;
    }
    if (QFileInfo::exists(destination))
        return true;
    return QFile::copy(source, destination);
}

} // namespace

bool FileSystem::recursiveDelete(QString const& path, bool contentsOnly)
{
    if (QDir::isRelativePath(path)) {
        _gInternalError(QStringLiteral("Tried to delete non-absolute path %1").arg(path).toStdString(), __LINE__,
                        kSourceName);
        return false;
    }
    // Without a trailing separator, so that a link given as the path is not resolved.
    return deleteEntry(QDir::cleanPath(path), contentsOnly);
}

bool FileSystem::recursiveCopy(QString const& source, QString const& destination)
{
    if (isInside(destination, source))
        return false;
    return copyTree(source, destination);
}

bool FileSystem::recursiveCopyIfMissing(QString const& source, QString const& destination)
{
    if (isInside(destination, source))
        return false;
    return copyMissing(source, destination);
}

QString FileSystem::getUniqueTempDir(QString const& prefix, QString const& parent)
{
    QDir const folder(parent.isNull() ? QDir::tempPath() : parent);
    // The -1 turn tries the bare prefix. An empty prefix has no such name, so it starts with "0".
    for (int n = -1; n < std::numeric_limits<int>::max(); ++n) {
        QString const name = n < 0 ? prefix : prefix + QString::number(n);
        if (name.isEmpty())
            continue;
        QFileInfo const candidate(folder.filePath(name));
        // exists() is false for a dangling link, yet mkdir would fail on its name, so a link
        // counts as taken too.
        if (candidate.exists() || candidate.isSymLink())
            continue;
        // Also fails when another process takes the name after the test above; no further name is
        // tried then.
        if (!folder.mkdir(name))
            return QString();
        return candidate.absoluteFilePath();
    }
    return QString();
}

QString& FileSystem::cleanFileName(QString& name)
{
    static QRegularExpression const forbidden(QStringLiteral("[\\\\/?|*^<>:\"]"));
    name.replace(forbidden, QStringLiteral("_"));
    // Only the first dot goes: "..a:b" becomes "..a_b" and then ".a_b", while "." alone ends up
    // empty.
    if (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

QString FileSystem::getUserFolder(DirectoryId id)
{
    switch (id) {
    case DocumentsFolder:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case ApplicationSupportFolder:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    return QString();
}

QString FileSystem::getSharedFolder(DirectoryId)
{
    return QString();
}
