#include "extraction_tally.h"

#include <QByteArray>
#include <QFile>
#include <QSet>

#include <memory>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How deep the tally looks where the read states no depth bound; the
// folders on the way are held open.
constexpr int extractionTallyLeastDepth = 256;
// What one call of the system lists of a folder at most.
constexpr std::size_t extractionTallyListing = 16 * 1024;

int extractionTallyOpenDestination(QString const& destination)
{
    // The destination is the program's own; below it nothing is followed.
    return ::open(QFile::encodeName(destination).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Gives the folder at the name its owner's rights, never through a link:
// the folder is held by a path descriptor, which needs no rights of it,
// and its mode set through that.
void extractionTallyOwnFolder(int folder, char const* name)
{
    int const held = ::openat(folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0)
        return;
    QByteArray const path = "/proc/self/fd/" + QByteArray::number(held);
    ::chmod(path.constData(), S_IRWXU);
    ::close(held);
}

} // namespace

ExtractionTally::ExtractionTally(QString const& destination, int maxDepth)
    : m_destination(destination)
    , m_depth(maxDepth > 0 ? maxDepth : extractionTallyLeastDepth)
{
    struct stat status{};
    m_there = !destination.isEmpty() && ::lstat(QFile::encodeName(destination).constData(), &status) == 0;
    int const root = m_there ? extractionTallyOpenDestination(destination) : -1;
    if (root < 0)
        return;
    QString ignored;
    walk(root, QByteArray(), 0, Walk::Noting,
         [this](int, char const*, QByteArray const&, struct stat const& entry, int) {
             m_before.insert({quint64(entry.st_dev), quint64(entry.st_ino)},
                             {qint64(entry.st_size), qint64(entry.st_ctim.tv_sec), qint64(entry.st_ctim.tv_nsec)});
             return true;
         },
         ignored);
    ::close(root);
}

bool ExtractionTally::made(struct stat const& status) const
{
    auto const noted = m_before.constFind({quint64(status.st_dev), quint64(status.st_ino)});
    if (noted == m_before.constEnd())
        return true;
    // A folder the read wrote into stays the one that was there; a file
    // it wrote to, or renamed, is its own.
    return !S_ISDIR(status.st_mode)
           && (noted->size != qint64(status.st_size) || noted->changedSeconds != qint64(status.st_ctim.tv_sec)
               || noted->changedNanoseconds != qint64(status.st_ctim.tv_nsec));
}

bool ExtractionTally::walk(int folder, QByteArray const& path, int depth, Walk mode, Visit const& visit,
                           QString& cause) const
{
    // Listed straight from the folder's descriptor, a listing at a time:
    // a directory stream would take a copy of it and look at it first.
    std::unique_ptr<char[]> const listing(new char[extractionTallyListing]);
    bool sound = true;
    while (sound) {
        ssize_t const listed = ::getdents64(folder, listing.get(), extractionTallyListing);
        if (listed < 0 && errno == EINTR)
            continue;
        if (listed < 0) {
            cause = QStringLiteral("a folder in it cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (listed == 0)
            break;
        for (ssize_t at = 0; sound && at < listed;) {
            auto const* const entry = reinterpret_cast<struct dirent64 const*>(listing.get() + at);
            at += entry->d_reclen;
            char const* const name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            struct stat status{};
            if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            QByteArray const relative = path.isEmpty() ? QByteArray(name) : path + '/' + name;
            // One level past the bound is looked at, so that what the read
            // made there is seen.
            if (S_ISDIR(status.st_mode) && depth < m_depth + 1) {
                // A folder the read made, whatever rights it gave it, is the
                // program's own to empty: a removal gives them back first.
                if (mode == Walk::Removing && made(status))
                    extractionTallyOwnFolder(folder, name);
                int const inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                QString innerCause;
                bool walked = inner >= 0;
                if (inner >= 0) {
                    walked = walk(inner, relative, depth + 1, mode, visit, innerCause);
                    ::close(inner);
                } else {
                    innerCause = QStringLiteral("%1 cannot be opened: %2")
                                     .arg(QFile::decodeName(name), QString::fromLocal8Bit(std::strerror(errno)));
                }
                // What was there before and cannot be read is not the
                // read's; a removal goes on past what it cannot remove.
                if (!walked && made(status) && mode == Walk::Measuring) {
                    cause = innerCause;
                    return false;
                }
            }
            sound = visit(folder, name, relative, status, depth + 1);
            if (!sound)
                cause = QStringLiteral("%1 lies past the read's depth of %2").arg(QFile::decodeName(name)).arg(m_depth);
        }
    }
    return sound;
}

bool ExtractionTally::measure(quint64& bytes, QString& cause, QSet<QByteArray>* regularFiles) const
{
    bytes = 0;
    int const root = extractionTallyOpenDestination(m_destination);
    if (root < 0)
        return true;
    bool const walked = walk(root, QByteArray(), 0, Walk::Measuring,
                             [this, &bytes, regularFiles](int, char const*, QByteArray const& relative,
                                                          struct stat const& status, int depth) {
                                 if (!made(status))
                                     return true;
                                 if (regularFiles && S_ISREG(status.st_mode))
                                     regularFiles->insert(relative);
                                 if (!S_ISDIR(status.st_mode))
                                     bytes += quint64(status.st_size);
                                 return depth <= m_depth;
                             },
                             cause);
    ::close(root);
    return walked;
}

void ExtractionTally::removeMade() const
{
    int const root = extractionTallyOpenDestination(m_destination);
    if (root >= 0) {
        QString ignored;
        walk(root, QByteArray(), 0, Walk::Removing,
             [this](int folder, char const* name, QByteArray const&, struct stat const& status, int) {
                 // A folder goes once empty: what it holds went first.
                 if (made(status))
                     ::unlinkat(folder, name, S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0);
                 return true;
             },
             ignored);
        ::close(root);
    }
    if (!m_there)
        ::rmdir(QFile::encodeName(m_destination).constData());
}
