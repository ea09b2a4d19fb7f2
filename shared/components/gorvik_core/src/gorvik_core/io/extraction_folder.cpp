#include "extraction_folder.h"

#include <os/durable_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList componentsOf(QString const& relativePath)
{
    QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void closeQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace

ExtractionFolder::ExtractionFolder(QString const& destination, bool syncToDisk)
    : m_destination(destination)
    , m_syncToDisk(syncToDisk)
{
}

ExtractionFolder::~ExtractionFolder()
{
    rollback();
}

bool ExtractionFolder::fail(QString const& text)
{
    m_error = text;
    return false;
}

int ExtractionFolder::openFolder(QStringList const& components, bool create)
{
    QByteArray const destination = QFile::encodeName(m_destination);
    // Opened first: a destination that opens as a folder is one, which saves
    // asking about it again for every file.
    int fd = ::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && !QFileInfo(m_destination).isDir()) {
        if (!create || !QDir().mkpath(m_destination)) {
            fail(QStringLiteral("Cannot create folder %1").arg(m_destination));
            return -1;
        }
        m_destinationCreated = true;
    }
    if (fd < 0)
        fd = ::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(QStringLiteral("Cannot open folder %1: %2").arg(m_destination, systemError()));
        return -1;
    }
    for (int i = 0; i < components.size(); ++i) {
        QByteArray const name = QFile::encodeName(components[i]);
        int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(fd, name.constData(), 0777) == 0)
                m_createdFolders.append(QStringList(components.mid(0, i + 1)).join(QLatin1Char('/')));
            next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        int const openError = errno;
        ::close(fd);
        if (next < 0) {
            QString const path = QStringList(components.mid(0, i + 1)).join(QLatin1Char('/'));
            if (openError == ELOOP || openError == ENOTDIR)
                fail(QStringLiteral("Refused to write below '%1': it is a link or not a folder").arg(path));
            else
                fail(QStringLiteral("Cannot open folder %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(openError))));
            return -1;
        }
        fd = next;
    }
    return fd;
}

bool ExtractionFolder::makeFolder(QString const& relativePath)
{
    int const fd = openFolder(componentsOf(relativePath), true);
    closeQuietly(fd);
    return fd >= 0;
}

int ExtractionFolder::createFile(QString const& relativePath)
{
    QStringList folder = componentsOf(relativePath);
    if (folder.isEmpty()) {
        fail(QStringLiteral("Cannot extract a file without a name"));
        return -1;
    }
    QByteArray const name = QFile::encodeName(folder.takeLast());
    int const folderFd = openFolder(folder, true);
    if (folderFd < 0)
        return -1;
    // A short name of our own: the entry's name may already be near the
    // longest a folder allows.
    int fd = -1;
    QByteArray temporaryName;
    do {
        temporaryName = QByteArray(".extracting-") + QByteArray::number(::getpid()) + '-' + QByteArray::number(m_counter++);
        fd = ::openat(folderFd, temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EEXIST);
    int const openError = errno;
    ::close(folderFd);
    if (fd < 0) {
        fail(QStringLiteral("Cannot create %1: %2").arg(relativePath, QString::fromLocal8Bit(std::strerror(openError))));
        return -1;
    }
    m_staged.push_back({folder, temporaryName, name});
    return fd;
}

bool ExtractionFolder::closeFile(int fd, unsigned int permissions)
{
    bool ok = ::fchmod(fd, mode_t(permissions & 0777)) == 0;
#ifdef __linux__
    // The file's bytes start on their way to the disk now, so that the syncs
    // of commit() find them written and share one journal commit instead
    // of waiting for one each.
    if (ok && m_syncToDisk)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    QString const error = systemError();
    ok = ::close(fd) == 0 && ok;
    return ok || fail(QStringLiteral("Cannot write an extracted file: %1").arg(error));
}

bool ExtractionFolder::syncStaged()
{
    for (StagedFile const& file : m_staged) {
        int const folderFd = openFolder(file.folder, false);
        int const fd = folderFd < 0 ? -1
                                    : ::openat(folderFd, file.temporaryName.constData(),
                                               O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        QString const path = m_destination + QLatin1Char('/')
                             + QStringList(file.folder + QStringList(QFile::decodeName(file.temporaryName))).join(QLatin1Char('/'));
        bool const synced = fd >= 0 && DurableFile::syncDescriptor(fd, path);
        QString const error = systemError();
        closeQuietly(fd);
        closeQuietly(folderFd);
        if (!synced)
            return fail(QStringLiteral("Cannot write an extracted file: %1").arg(error));
    }
    return true;
}

bool ExtractionFolder::commit()
{
    // Every file is on the disk before any is put in place: a crash never
    // leaves a file in place whose bytes are missing.
    if (m_syncToDisk && !syncStaged())
        return false;
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        StagedFile const& file = m_staged[i];
        int const fd = openFolder(file.folder, false);
        bool const renamed = fd >= 0 && ::renameat(fd, file.temporaryName.constData(), fd, file.name.constData()) == 0;
        if (fd >= 0 && !renamed) {
            QString const path = QStringList(file.folder + QStringList(QFile::decodeName(file.name))).join(QLatin1Char('/'));
            fail(QStringLiteral("Cannot put %1 in place: %2").arg(path, systemError()));
        }
        closeQuietly(fd);
        if (!renamed) {
            // What is in place stays; the rest goes with the rollback.
            m_staged.erase(m_staged.begin(), m_staged.begin() + std::ptrdiff_t(i));
            return false;
        }
    }
    m_staged.clear();
    // Nothing is left to undo.
    m_createdFolders.clear();
    m_destinationCreated = false;
    return true;
}

void ExtractionFolder::rollback()
{
    // The reason the extraction failed is what its caller reports.
    QString const error = m_error;
    for (StagedFile const& file : m_staged) {
        int const fd = openFolder(file.folder, false);
        if (fd >= 0)
            ::unlinkat(fd, file.temporaryName.constData(), 0);
        closeQuietly(fd);
    }
    m_staged.clear();
    // Folders go last first; one that holds anything else stays.
    for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it) {
        QStringList parent = componentsOf(*it);
        QByteArray const name = QFile::encodeName(parent.takeLast());
        int const fd = openFolder(parent, false);
        if (fd >= 0)
            ::unlinkat(fd, name.constData(), AT_REMOVEDIR);
        closeQuietly(fd);
    }
    m_createdFolders.clear();
    if (m_destinationCreated)
        ::rmdir(QFile::encodeName(m_destination).constData());
    m_destinationCreated = false;
    m_error = error;
}
