/*
 * Holds a newly made file through one QFile; m_file is null once the object has let go of it.
 * close() and closeSynced() leave the file on disk, while destruction, assigning another object
 * over it and a failed sync go through discard(), which unlinks it. The unlink happens only if the
 * path still leads to the same device and inode as the open descriptor.
 */
#include "partial_file.h"

#include "durable_file.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

PartialFile::PartialFile() = default;

PartialFile::PartialFile(QString const& path, int fd)
    : m_path(path)
    , m_file(std::make_unique<QFile>())
{
    // The QFile owns the descriptor from here on: closing it closes the
    // descriptor and gives up the lock taken on it. Unbuffered, so that a
    // write the system refuses fails with the system's reason at once.
    if (!m_file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_file.reset();
    }
}

PartialFile::~PartialFile()
{
    discard();
}

PartialFile::PartialFile(PartialFile&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_file(std::move(other.m_file))
{
    // A moved-from QString is valid but not surely empty; clearing it makes path() empty.
    other.m_path.clear();
}

PartialFile& PartialFile::operator=(PartialFile&& other) noexcept
{
    if (this != &other) {
        // The file held so far is removed from disk, so one that is to be kept must be closed
        // before assigning.
        discard();
        m_path = std::move(other.m_path);
        m_file = std::move(other.m_file);
        other.m_path.clear();
    }
    return *this;
}

bool PartialFile::isOpen() const
{
    return m_file && m_file->isOpen();
}

QFile& PartialFile::file()
{
    return *m_file;
}

int PartialFile::descriptor() const
{
    return isOpen() ? m_file->handle() : -1;
}

bool PartialFile::isAtItsPath() const
{
    return isOpen() && namesFile(QFile::encodeName(m_path), m_file->handle());
}

bool PartialFile::namesFile(QByteArray const& path, int fd)
{
    struct stat atPath;
    struct stat held;
    // lstat does not follow links, so a symbolic link at the path fails S_ISREG even when it leads
    // to the held file. Inode numbers are unique only within a device, hence both are compared.
    return ::lstat(path.constData(), &atPath) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(atPath.st_mode)
           && atPath.st_dev == held.st_dev && atPath.st_ino == held.st_ino;
}

bool PartialFile::closeSynced(QString* error)
{
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("Cannot sync %1: the file is not open").arg(m_path);
        return false;
    }
    if (!sync(error))
        return false;
    // With nothing open any more, the destructor's discard() returns early and the file stays.
    close();
    return true;
}

bool PartialFile::sync(QString* error)
{
    bool const flushed = m_file->flush();
    if (!flushed || !DurableFile::syncDescriptor(m_file->handle(), m_path)) {
        if (error)
            *error = QStringLiteral("Cannot sync %1: %2")
                         .arg(m_path, flushed ? QString::fromLocal8Bit(std::strerror(errno)) : m_file->errorString());
        // Comes after the message is built, since it frees m_file and may change errno.
        discard();
        return false;
    }
    return true;
}

void PartialFile::discard()
{
    if (!isOpen())
        return;
    // Only the file made here goes: what another put at the name stays.
    if (isAtItsPath())
        ::unlink(QFile::encodeName(m_path).constData());
    // Closed after the unlink: while the descriptor is open, its inode number cannot pass to
    // another file and mislead the comparison.
    close();
}

void PartialFile::close()
{
    if (m_file)
        m_file->close();
    m_file.reset();
}
