#include "durable_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The longest file name (not path) in bytes that the file systems in use take.
constexpr int kMaxFileNameBytes = 255;

void (*s_durableFileCommitHook)(QString const&) = nullptr;
void (*s_durableFileSyncHook)(QString const&) = nullptr;

bool syncDescriptorOf(QString const& path, int flags)
{
    int const fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool const synced = DurableFile::syncDescriptor(fd, path);
    // The caller reports why the sync failed, not how the close went.
    int const syncError = errno;
    ::close(fd);
    errno = syncError;
    return synced;
}

void setError(QString* error, QString const& text)
{
    if (error)
        *error = text;
}

} // namespace

QString DurableFile::partialPath(QString const& target)
{
    QString const suffix = QStringLiteral(".saving");
    QFileInfo const info(target);
    QString const name = info.fileName();
    if (QFile::encodeName(name + suffix).size() <= kMaxFileNameBytes)
        return target + suffix;
    // A name near the system's limit cannot grow: the partial file gets a
    // short hidden name of its own, still unique to the target.
    QByteArray const digest = QCryptographicHash::hash(QFile::encodeName(name), QCryptographicHash::Md5).toHex();
    QString const shortName = QLatin1Char('.') + QString::fromLatin1(digest) + suffix;
    QString const folder = target.left(target.size() - name.size());
    return folder + shortName;
}

bool DurableFile::isFileNameTooLong(QString const& path)
{
    return QFile::encodeName(QFileInfo(path).fileName()).size() > kMaxFileNameBytes;
}

void DurableFile::setCommitHook(void (*hook)(QString const& target))
{
    s_durableFileCommitHook = hook;
}

void DurableFile::setSyncHook(void (*hook)(QString const& path))
{
    s_durableFileSyncHook = hook;
}

bool DurableFile::syncDescriptor(int fd, QString const& path)
{
    if (s_durableFileSyncHook)
        s_durableFileSyncHook(path);
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool DurableFile::syncToDisk(QString const& path)
{
    if (QFileInfo(path).isDir())
        return syncDescriptorOf(path, O_RDONLY | O_DIRECTORY);
    // Writing access is what some systems ask of a descriptor to sync.
    return syncDescriptorOf(path, O_WRONLY) || syncDescriptorOf(path, O_RDONLY);
}

bool DurableFile::commit(QString const& partial, QString const& target, QString* error)
{
    if (!syncToDisk(partial)) {
        setError(error, QStringLiteral("Cannot sync %1: %2").arg(partial, QString::fromLocal8Bit(std::strerror(errno))));
        discard(partial);
        return false;
    }
    if (!replace(partial, target, error)) {
        discard(partial);
        return false;
    }
    // The new file is current from here on; the folder's sync only makes the
    // rename itself last, and some file systems cannot sync a folder at all.
    syncToDisk(QFileInfo(target).absolutePath());
    return true;
}

bool DurableFile::replace(QString const& partial, QString const& target, QString* error)
{
    if (s_durableFileCommitHook)
        s_durableFileCommitHook(target);
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        setError(error, QStringLiteral("Cannot replace %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    return true;
}

void DurableFile::discard(QString const& partial)
{
    ::unlink(QFile::encodeName(partial).constData());
}
