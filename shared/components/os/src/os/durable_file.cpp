#include "durable_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest file name (not path) in bytes that the file systems in use take.
constexpr int kMaxFileNameBytes = 255;

void (*s_durableFileCommitHook)(QString const&) = nullptr;
void (*s_durableFileSyncHook)(QString const&) = nullptr;
DurableFile::LockFunction s_durableFileLock = &::flock;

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

constexpr char kPartialSuffix[] = ".saving";
// Where the file system has no locks, a partial file that nothing has
// written to for this long is a leftover. No save keeps a partial file
// unwritten for more than minutes; the margin covers clocks that disagree
// (a network file system's times are the server's).
constexpr qint64 kUnlockedLeftoverAgeSeconds = 24 * 60 * 60;

// Whether a lock that failed with `error` failed because the file system
// takes no locks at all (some network file systems), not because another
// holds one.
bool durableFileLocksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

// Takes the lock that tells a live save's partial file from a leftover:
// 0, or the lock's errno.
int durableFileTryLock(int fd)
{
    return s_durableFileLock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

// Letters and digits in a partial file's name that make it unique.
constexpr int kPartialUniqueLength = 8;
constexpr int kPartialAttempts = 64;

// The names of a target's partial files: the target's name (or, where that
// is near the system's limit, a short hidden name unique to it), a dot,
// kPartialUniqueLength random letters and digits, and the suffix. The name
// without the random part is the one earlier versions used, and counts as
// a leftover too.
class DurableFilePartialNames
{
public:
    explicit DurableFilePartialNames(QString const& targetName)
    {
        int const grown = QFile::encodeName(targetName).size() + 1 + kPartialUniqueLength + int(sizeof kPartialSuffix) - 1;
        if (grown <= kMaxFileNameBytes) {
            m_stem = targetName;
        } else {
            QByteArray const digest =
                QCryptographicHash::hash(QFile::encodeName(targetName), QCryptographicHash::Md5).toHex();
            m_stem = QLatin1Char('.') + QString::fromLatin1(digest);
        }
    }

    QString fresh() const
    {
        static char const letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QString unique;
        for (int i = 0; i < kPartialUniqueLength; ++i)
            unique += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
        return m_stem + QLatin1Char('.') + unique + QLatin1String(kPartialSuffix);
    }

    bool isPartial(QString const& name) const
    {
        QLatin1String const suffix(kPartialSuffix);
        if (name == m_stem + suffix)
            return true;
        if (name.size() != m_stem.size() + 1 + kPartialUniqueLength + suffix.size() || !name.startsWith(m_stem)
            || name.at(m_stem.size()) != QLatin1Char('.') || !name.endsWith(suffix))
            return false;
        for (int i = m_stem.size() + 1; i < m_stem.size() + 1 + kPartialUniqueLength; ++i) {
            ushort const c = name.at(i).unicode();
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        }
        return true;
    }

    // Removes the partial files in folder that a killed save left: plain
    // files of this user only, never a link or what it points to, and only
    // those whose writer is gone. A live writer holds its partial file
    // locked until it is in place, so a file that can be locked here has
    // none; the lock is held while the name is removed, and the name must
    // still hold the file locked, so that a writer that made it just now
    // and lost it to this sweep sees so and makes another. Where the file
    // system takes no locks, no writer holds one either: there a file
    // goes only when it has not been written to for a day, which no live
    // save comes near. Best effort: what cannot be removed stays and harms
    // nothing.
    void removeLeftovers(QString const& folder) const
    {
        time_t const now = ::time(nullptr);
        QDir const dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        QStringList const names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (QString const& name : names) {
            if (!isPartial(name))
                continue;
            QByteArray const path = QFile::encodeName(folder + name);
            // Not blocking: whatever is at the name (a pipe put there) is
            // only looked at, never read.
            int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat status;
            if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
                int const lockError = durableFileTryLock(fd);
                bool const writerGone = lockError == 0
                                        || (durableFileLocksUnsupported(lockError)
                                            && now - status.st_mtime > kUnlockedLeftoverAgeSeconds);
                if (writerGone && PartialFile::namesFile(path, fd))
                    ::unlink(path.constData());
            }
            ::close(fd);
        }
    }

private:
    QString m_stem;
};

} // namespace

PartialFile DurableFile::createPartial(QString const& target, QString* error)
{
    QFileInfo const info(target);
    QString const folder = target.left(target.size() - info.fileName().size());
    DurableFilePartialNames const names(info.fileName());
    names.removeLeftovers(folder);
    for (int attempt = 0; attempt < kPartialAttempts; ++attempt) {
        QString const partial = folder + names.fresh();
        // Exclusive and never through a link: whatever is already at the
        // name, planted or left, is neither written to nor taken over.
        int const fd = ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0666);
        if (fd >= 0) {
            // Locked for as long as the save writes, so that another
            // process's sweep of leftovers leaves it. A sweep that locked it
            // first takes it away: then another name is tried. A file
            // system without locks still saves, guarded by the file's age.
            int const lockError = durableFileTryLock(fd);
            if (lockError == 0 ? PartialFile::namesFile(QFile::encodeName(partial), fd) : lockError != EWOULDBLOCK) {
                PartialFile made(partial, fd);
                if (made.isOpen())
                    return made;
                setError(error, QStringLiteral("Cannot open %1").arg(partial));
                errno = EIO;
                return PartialFile();
            }
            ::close(fd);
            continue;
        }
        int const reason = errno;
        if (reason != EEXIST) {
            setError(error,
                     QStringLiteral("Cannot create %1: %2").arg(partial, QString::fromLocal8Bit(std::strerror(reason))));
            errno = reason;
            return PartialFile();
        }
    }
    setError(error, QStringLiteral("Cannot create a file beside %1: every name tried is taken").arg(target));
    errno = EEXIST;
    return PartialFile();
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

void DurableFile::setLockFunction(LockFunction lock)
{
    s_durableFileLock = lock ? lock : &::flock;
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

bool DurableFile::commit(PartialFile& partial, QString const& target, QString* error)
{
    QString const path = partial.path();
    if (!partial.isOpen()) {
        setError(error, QStringLiteral("Cannot replace %1: no file was written").arg(target));
        return false;
    }
    if (!partial.sync(error))
        return false;
    // Only the file written goes in place: one put at its name meanwhile
    // (a link) is not renamed over the target.
    if (!partial.isAtItsPath()) {
        setError(error, QStringLiteral("Cannot replace %1: %2 is not the file written").arg(target, path));
        partial.discard();
        return false;
    }
    if (!replace(path, target, error)) {
        partial.discard();
        return false;
    }
    // Held open, and so locked, until it is in place: another process's
    // sweep of leftovers could remove it until then.
    partial.close();
    syncToDisk(QFileInfo(target).absolutePath());
    return true;
}

bool DurableFile::replace(QString const& partial, QString const& target, QString* error)
{
    // Renamed over the target, a link would make the target that link.
    struct stat status;
    if (::lstat(QFile::encodeName(partial).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        setError(error, QStringLiteral("Cannot replace %1: %2 is not a plain file").arg(target, partial));
        return false;
    }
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
