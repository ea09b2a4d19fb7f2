/*
 * Stages an extraction below one destination and either renames it into place or removes it again.
 * folderAt() turns a path into an index in m_folders, and descriptorOf() turns that index into a
 * descriptor by walking down from the destination with openat(), making missing folders if asked.
 * createFile() hands out a temporary file and lists it in m_staged, which commit() renames from
 * and rollback() deletes from. m_openWay is shared by all of these, so a descriptor taken from it
 * holds only until the next lookup moves the way.
 */
#include "extraction_folder.h"

#include <os/durable_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a//./b/" gives "a" and "b", and "." gives an empty list, which stands for the destination. ".."
// is kept as a component, so the path has to come in already cleaned.
QStringList componentsOf(QString const& relativePath)
{
    QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// Reads errno, so it has to run before any other call that may set it.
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

// Touches nothing on the disk. The destination's entry has parent -1, which ends the walks up the
// parents.
ExtractionFolder::ExtractionFolder(QString const& destination, bool syncToDisk)
    : m_destination(destination)
    , m_syncToDisk(syncToDisk)
    , m_folders{{-1, QByteArray()}}
{
}

// After a successful commit() the lists are empty, so this removes nothing; in other cases it
// drops what is still staged.
ExtractionFolder::~ExtractionFolder()
{
    rollback();
    closeOpenWay(0);
}

bool ExtractionFolder::fail(QString const& text)
{
    m_error = text;
    return false;
}

// Closes from the deepest folder up until keep entries are left. Entries already given up carry
// -1, which closeQuietly() passes over.
void ExtractionFolder::closeOpenWay(std::size_t keep)
{
    while (m_openWay.size() > keep) {
        closeQuietly(m_openWay.back().fd);
        m_openWay.pop_back();
    }
}

// Stops before index 0, so the result never includes the destination: folder 0 with no name gives
// an empty string.
QString ExtractionFolder::relativePathOf(int folder, QByteArray const& name) const
{
    QStringList parts;
    if (!name.isEmpty())
        parts.prepend(QFile::decodeName(name));
    for (int at = folder; at > 0; at = m_folders[std::size_t(at)].parent)
        parts.prepend(QFile::decodeName(m_folders[std::size_t(at)].name));
    return parts.join(QLatin1Char('/'));
}

// A link at the destination itself is followed; only the folders below it are opened with
// O_NOFOLLOW.
int ExtractionFolder::openDestination(bool create)
{
    QByteArray const destination = QFile::encodeName(m_destination);
    // Opened first: a destination that opens as a folder is one, which saves
    // asking about it.
    int fd = ::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && !QFileInfo(m_destination).isDir()) {
        if (create && m_journal)
            m_journal({ExtractionJournalEntry::Folder, QString(), QString()});
        if (!create || !QDir().mkpath(m_destination)) {
            fail(QStringLiteral("Cannot create folder %1").arg(m_destination));
            return -1;
        }
        m_destinationCreated = true;
    }
    // Also reached when the folder exists but did not open: the second try sets errno afresh for
    // the message, as isDir() may have changed it.
    if (fd < 0)
        fd = ::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Cannot open folder %1: %2").arg(m_destination, systemError()));
    return fd;
}

int ExtractionFolder::descriptorOf(int folder, bool create)
{
    // Files that follow each other in one folder end here, without a system call.
    if (!m_openWay.empty() && m_openWay.back().folder == folder)
        return m_openWay.back().fd;
    // The way from the destination down to the folder.
    std::vector<int> way;
    for (int at = folder; at >= 0; at = m_folders[std::size_t(at)].parent)
        way.push_back(at);
    std::reverse(way.begin(), way.end());
    std::size_t shared = 0;
    // With the way open at destination, a, a/b and a/c wanted, two entries are shared: a/b is
    // closed and only c is opened, from a's descriptor.
    while (shared < m_openWay.size() && shared < way.size() && m_openWay[shared].folder == way[shared])
        ++shared;
    closeOpenWay(shared);
    // The way goes on from the deepest folder still held open.
    while (!m_openWay.empty() && m_openWay.back().fd < 0)
        m_openWay.pop_back();
    for (std::size_t i = m_openWay.size(); i < way.size(); ++i) {
        int const at = way[i];
        if (i == 0) {
            int const fd = openDestination(create);
            if (fd < 0)
                return -1;
            m_openWay.push_back({at, fd});
            continue;
        }
        int const parentFd = m_openWay.back().fd;
        QByteArray const& name = m_folders[std::size_t(at)].name;
        int fd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            if (m_journal)
                m_journal({ExtractionJournalEntry::Folder, relativePathOf(at), QString()});
            // Only a folder made by this very call is recorded, so rollback() leaves one that
            // something else made in between. The open that follows decides whether what stands
            // there is usable.
            if (::mkdirat(parentFd, name.constData(), 0777) == 0)
                m_createdFolders.push_back(at);
            fd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            // Kept at once, because building the path may change errno.
            int const openError = errno;
            QString const path = relativePathOf(at);
            if (openError == ELOOP || openError == ENOTDIR)
                fail(QStringLiteral("Refused to write below '%1': it is a link or not a folder").arg(path));
            else
                fail(QStringLiteral("Cannot open folder %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(openError))));
            return -1;
        }
        // Past a depth, only the deepest folder stays held, so that a deep
        // way never runs out of descriptors.
        if (m_openWay.size() >= heldDepth) {
            ::close(m_openWay.back().fd);
            // With 64 entries held, opening the next closes the 64th, so the first 63 and the
            // deepest stay open. The entry remains with -1 to keep the way comparable, and is
            // dropped and opened again when a later way goes on from it.
            m_openWay.back().fd = -1;
        }
        m_openWay.push_back({at, fd});
    }
    return m_openWay.back().fd;
}

// Indexes are handed out before the disk is looked at, so a known index doesn't mean that the
// folder exists; descriptorOf() settles that. The same name under two parents gets two indexes, as
// the parent is part of the key.
int ExtractionFolder::folderAt(QStringList const& components, bool create)
{
    int folder = 0;
    for (QString const& component : components) {
        QPair<int, QByteArray> const key(folder, QFile::encodeName(component));
        auto const known = m_children.constFind(key);
        if (known != m_children.constEnd()) {
            folder = *known;
            continue;
        }
        m_folders.push_back({folder, key.second});
        folder = int(m_folders.size() - 1);
        m_children.insert(key, folder);
    }
    return descriptorOf(folder, create) < 0 ? -1 : folder;
}

bool ExtractionFolder::makeFolder(QString const& relativePath)
{
    return folderAt(componentsOf(relativePath), true) >= 0;
}

int ExtractionFolder::createFile(QString const& relativePath, unsigned int permissions)
{
    QStringList components = componentsOf(relativePath);
    if (components.isEmpty()) {
        fail(QStringLiteral("Cannot extract a file without a name"));
        return -1;
    }
    QByteArray const name = QFile::encodeName(components.takeLast());
    int const folder = folderAt(components, true);
    if (folder < 0)
        return -1;
    // folderAt() has just succeeded, so the last entry of the way is this folder.
    int const folderFd = m_openWay.back().fd;
    // A short name of our own: the entry's name may already be near the
    // longest a folder allows.
    int fd = -1;
    QByteArray temporaryName;
    do {
        // The counter moves on with each try, so a name already taken leads to a new one: process
        // 4711 goes from ".extracting-4711-0" to ".extracting-4711-1".
        temporaryName = QByteArray(".extracting-") + QByteArray::number(::getpid()) + '-' + QByteArray::number(m_counter++);
        if (m_journal)
            m_journal({ExtractionJournalEntry::File, relativePathOf(folder, temporaryName), QFile::decodeName(name)});
        // O_EXCL refuses whatever already stands at the name, a link included. The mask keeps the
        // plain permission bits only: 04755 becomes 0755. The mode doesn't limit this descriptor,
        // so a read-only file can still be filled.
        fd = ::openat(folderFd, temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      mode_t(permissions & 0777));
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        fail(QStringLiteral("Cannot create %1: %2").arg(relativePath, systemError()));
        return -1;
    }
    // Listed only once it exists, so rollback() never unlinks a file that this object did not
    // create.
    m_staged.push_back({folder, temporaryName, name});
    return fd;
}

bool ExtractionFolder::closeFile(int fd)
{
#ifdef __linux__
    // The file's bytes start on their way to the disk now, so that the syncs
    // of commit() find them written and share one journal commit instead
    // of waiting for one each.
    if (m_syncToDisk)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    // Closing can report a write that failed late. The file stays staged even then, so rollback()
    // still removes it.
    if (::close(fd) == 0)
        return true;
    return fail(QStringLiteral("Cannot write an extracted file: %1").arg(systemError()));
}

// closeFile() has given up the writing descriptors, so each file is opened again by its temporary
// name.
bool ExtractionFolder::syncStaged()
{
    for (StagedFile const& file : m_staged) {
        int const folderFd = descriptorOf(file.folder, false);
        int const fd = folderFd < 0 ? -1
                                    : ::openat(folderFd, file.temporaryName.constData(),
                                               O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        QString const path = m_destination + QLatin1Char('/') + relativePathOf(file.folder, file.temporaryName);
        bool const synced = fd >= 0 && DurableFile::syncDescriptor(fd, path);
        QString const error = systemError();
        closeQuietly(fd);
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
    if (m_journal && !m_staged.empty())
        m_journal({ExtractionJournalEntry::Commit, QString(), QString()});
    // Renames follow the order of creation, so of two files with the same target the later one
    // remains.
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        StagedFile const& file = m_staged[i];
        int const fd = descriptorOf(file.folder, false);
        bool const renamed = fd >= 0 && ::renameat(fd, file.temporaryName.constData(), fd, file.name.constData()) == 0;
        // With no descriptor, descriptorOf() has already set the reason.
        if (fd >= 0 && !renamed)
            fail(QStringLiteral("Cannot put %1 in place: %2").arg(relativePathOf(file.folder, file.name), systemError()));
        // If the second of three files fails, the first is taken off the list and stays in place,
        // while the second and third are left for rollback(). The created folders stay listed too,
        // but those that now hold a file are not empty and survive it.
        if (!renamed) {
            if (m_journal)
                m_journal({ExtractionJournalEntry::CommitStopped, QString(), QString()});
            // What is in place stays; the rest goes with the rollback.
            m_staged.erase(m_staged.begin(), m_staged.begin() + std::ptrdiff_t(i));
            return false;
        }
    }
    m_staged.clear();
    // Nothing is left to undo.
    m_createdFolders.clear();
    m_destinationCreated = false;
    closeOpenWay(0);
    return true;
}

void ExtractionFolder::rollback()
{
    // The reason the extraction failed is what its caller reports.
    QString const error = m_error;
    for (StagedFile const& file : m_staged) {
        // Looked up without create, so undoing never makes a folder anew.
        int const fd = descriptorOf(file.folder, false);
        if (fd >= 0)
            ::unlinkat(fd, file.temporaryName.constData(), 0);
    }
    m_staged.clear();
    // Folders go last first; one that holds anything else stays.
    for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it) {
        Folder const& folder = m_folders[std::size_t(*it)];
        // A folder is removed by its name in its parent, so it is the parent that gets opened.
        // With a and a/b made, a/b goes first, which leaves a empty for its turn.
        int const fd = descriptorOf(folder.parent, false);
        if (fd >= 0)
            ::unlinkat(fd, folder.name.constData(), AT_REMOVEDIR);
    }
    m_createdFolders.clear();
    closeOpenWay(0);
    if (m_destinationCreated)
        ::rmdir(QFile::encodeName(m_destination).constData());
    m_destinationCreated = false;
    // The lookups above may have put their own failure here through fail().
    m_error = error;
}
