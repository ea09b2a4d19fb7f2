#include "durable_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncDescriptorOf(QByteArray const& path, int flags)
{
    int const fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // The caller reports why the sync failed, not how the close went.
    int const syncError = errno;
    ::close(fd);
    errno = syncError;
    return result == 0;
}

void setError(QString* error, QString const& text)
{
    if (error)
        *error = text;
}

} // namespace

QString DurableFile::partialPath(QString const& target)
{
    return target + QStringLiteral(".saving");
}

bool DurableFile::syncToDisk(QString const& path)
{
    QByteArray const name = QFile::encodeName(path);
    if (QFileInfo(path).isDir())
        return syncDescriptorOf(name, O_RDONLY | O_DIRECTORY);
    // Writing access is what some systems ask of a descriptor to sync.
    return syncDescriptorOf(name, O_WRONLY) || syncDescriptorOf(name, O_RDONLY);
}

bool DurableFile::commit(QString const& partial, QString const& target, QString* error)
{
    if (!syncToDisk(partial)) {
        setError(error, QStringLiteral("Cannot sync %1: %2").arg(partial, QString::fromLocal8Bit(std::strerror(errno))));
        discard(partial);
        return false;
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        setError(error, QStringLiteral("Cannot replace %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
        discard(partial);
        return false;
    }
    // The new file is current from here on; the folder's sync only makes the
    // rename itself last, and some file systems cannot sync a folder at all.
    syncToDisk(QFileInfo(target).absolutePath());
    return true;
}

void DurableFile::discard(QString const& partial)
{
    ::unlink(QFile::encodeName(partial).constData());
}
