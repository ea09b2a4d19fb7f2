#include "project_working_folder.h"

#include <gorvik_core/io/file_archive.h>
#include <os/debug.h>
#include <os/durable_file.h>
#include <os/file_system.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

// The staging folder inside an occupied working folder, where a file is
// expanded once to prove that it reads before the folder's database is
// discarded. Hidden, so that it never counts as the folder's contents.
constexpr char projectWorkingFolderStagingName[] = ".expanding";

QString projectWorkingFolderText(char const* text)
{
    return QCoreApplication::translate("ProjectWorkingFolder", text);
}

// "Error %1 (%2)" with the system's error number and its text.
QString projectWorkingFolderSystemError(int error)
{
    return projectWorkingFolderText("Error %1 (%2)").arg(error).arg(qt_error_string(error));
}

// The lock's error number with what it means in plain words.
QString projectWorkingFolderLockError(QLockFile::LockError error)
{
    char const* cause = QT_TRANSLATE_NOOP("ProjectWorkingFolder", "its lock file could not be made");
    if (error == QLockFile::LockFailedError)
        cause = QT_TRANSLATE_NOOP("ProjectWorkingFolder", "another running copy of Quorvel is using it");
    else if (error == QLockFile::PermissionError)
        cause = QT_TRANSLATE_NOOP("ProjectWorkingFolder", "no permission to write its lock file");
    return projectWorkingFolderText("Failed to lock the working folder - error %1 (%2)")
        .arg(int(error))
        .arg(projectWorkingFolderText(cause));
}

QString projectWorkingFolderLockPath(QString const& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(ProjectWorkingFolder::lockFileName);
}

// Folder entries as the listings of an existing working folder see them:
// hidden ones (the lock file) do not count.
bool projectWorkingFolderHasEntries(QString const& folder)
{
    return !QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted).isEmpty();
}

} // namespace

bool ProjectWorkingFolder::isInUse(QString const& folder)
{
    QString const lockPath = projectWorkingFolderLockPath(folder);
    if (!QFileInfo::exists(lockPath))
        return false;
    // Stale only when the process that wrote it no longer runs.
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return true;
    lock.unlock();
    return false;
}

ProjectWorkingFolder::ProjectWorkingFolder(bool keepWorkingFolder, unsigned int maxWorkingFolders)
    : m_keepWorkingFolder(keepWorkingFolder)
    , m_maxWorkingFolders(maxWorkingFolders)
{
    G_LOGIC_ASSERT(maxWorkingFolders >= 1);
}

ProjectWorkingFolder::~ProjectWorkingFolder()
{
    if (m_keepWorkingFolder)
        releaseLock();
    else
        dropWorkingFolder();
}

bool ProjectWorkingFolder::supportsLocking() const
{
    return true;
}

QDateTime ProjectWorkingFolder::getWorkingFolderTimestamp(QString const&) const
{
    return QDateTime();
}

int ProjectWorkingFolder::cleanExistingWorkingFolder(QString const&, QString&)
{
    return 0;
}

bool ProjectWorkingFolder::canBreakLock() const
{
    return false;
}

bool ProjectWorkingFolder::writeHeader(QIODevice&, QUuid const&) const
{
    return true;
}

int ProjectWorkingFolder::readHeader(QIODevice&, QUuid&, QString&) const
{
    return 0;
}

bool ProjectWorkingFolder::checkExpandedFolder(QString const&)
{
    return true;
}

void ProjectWorkingFolder::limitExpansion(FileArchive&) const
{
}

QStringList ProjectWorkingFolder::ownEntryNames() const
{
    return {QLatin1String(lockFileName), QLatin1String(replicaMarkerName),
            QLatin1String(projectWorkingFolderStagingName)};
}

bool ProjectWorkingFolder::isReplicaFolder(QString const& folder)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(replicaMarkerName));
}

bool ProjectWorkingFolder::compressProjectInternal(QIODevice&, unsigned long long&, ProgressHandler*) const
{
    return false;
}

bool ProjectWorkingFolder::mayHoldUnsavedEdits(QString const&) const
{
    return false;
}

QString ProjectWorkingFolder::workingFolderName(QString const& path, QUuid const& uuid)
{
    QString name = uuid.toString(QUuid::WithBraces);
    if (path.isEmpty())
        return name;
    QByteArray const digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex();
    return name + QLatin1Char('-') + QString::fromLatin1(digest);
}

QString ProjectWorkingFolder::parentFolder() const
{
    QString parent = getWorkingFolderParentPath();
    if (!parent.isEmpty() && !parent.endsWith(QLatin1Char('/')))
        parent += QLatin1Char('/');
    return parent;
}

bool ProjectWorkingFolder::createWorkingFolder(QUuid const& uuid, QString const& path, ProgressHandler*)
{
    m_lastError.clear();
    QString const parent = parentFolder();
    if (parent.isEmpty())
        return false;
    checkWorkingFolderCount(parent);
    QString const folder = parent + workingFolderName(path, uuid);
    if (!createWorkingFolderInternal(folder))
        return false;
    m_workingFolder = folder;
    return true;
}

bool ProjectWorkingFolder::createWorkingFolderInternal(QString const& folder)
{
    bool const existed = QFileInfo::exists(folder);
    if (!existed) {
        errno = 0;
        if (!QDir().mkpath(folder)) {
            int const error = errno;
            m_lastError = projectWorkingFolderText("Unable to create working folder - error %1 (%2)")
                              .arg(error)
                              .arg(qt_error_string(error));
            return false;
        }
    }
    if (supportsLocking()) {
        // Taken without waiting: a lock that another running instance holds
        // would block a waiting lock for good.
        m_lock = std::make_unique<QLockFile>(projectWorkingFolderLockPath(folder));
        if (!m_lock->tryLock(0)) {
            m_lastError = projectWorkingFolderLockError(m_lock->error());
            m_lock.reset();
            if (!existed)
                FileSystem::recursiveDelete(folder, false);
            return false;
        }
    }
    if (m_replica) {
        // Before anything of the project lands in it. Like the rest of a
        // replica's folder it is not synced: a folder whose mark a crash
        // lost would only be offered for a recovery it cannot give.
        QFile marker(folder + QLatin1Char('/') + QLatin1String(replicaMarkerName));
        if (!marker.open(QIODevice::WriteOnly)) {
            m_lastError = projectWorkingFolderText("Cannot write %1: %2").arg(marker.fileName(), marker.errorString());
            releaseLock();
            if (!existed)
                FileSystem::recursiveDelete(folder, false);
            return false;
        }
    }
    return true;
}

void ProjectWorkingFolder::checkWorkingFolderCount(QString const& parent)
{
    std::vector<std::pair<QDateTime, QString>> stamped;
    QStringList unstamped;
    QFileInfoList const folders = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (QFileInfo const& info : folders) {
        QString const folder = info.absoluteFilePath();
        if (isInUse(folder))
            continue;
        // A crashed run's edits stay until the user has decided about them.
        if (mayHoldUnsavedEdits(folder))
            continue;
        QDateTime const timestamp = getWorkingFolderTimestamp(folder);
        if (timestamp.isNull())
            unstamped << folder;
        else
            stamped.emplace_back(timestamp, folder);
    }
    std::stable_sort(stamped.begin(), stamped.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
    std::size_t first = 0;
    while (stamped.size() - first >= std::max(m_maxWorkingFolders, 1u))
        FileSystem::recursiveDelete(stamped[first++].second, false);
    for (QString const& folder : unstamped)
        FileSystem::recursiveDelete(folder, false);
}

int ProjectWorkingFolder::lockFolder(QString const& folder)
{
    m_lock = std::make_unique<QLockFile>(projectWorkingFolderLockPath(folder));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return 0;
    if (m_lock->error() != QLockFile::LockFailedError) {
        // Not another instance's lock: the folder cannot hold one at all.
        m_lastError = projectWorkingFolderLockError(m_lock->error());
        return 1;
    }
    if (!canBreakLock())
        return 2;
    m_lock->removeStaleLockFile();
    if (m_lock->tryLock(0))
        return 0;
    m_lastError = projectWorkingFolderText("The lock couldn't be broken.");
    return 1;
}

void ProjectWorkingFolder::releaseLock()
{
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
    m_lock.reset();
}

void ProjectWorkingFolder::dropWorkingFolder()
{
    releaseLock();
    if (!m_workingFolder.isEmpty())
        FileSystem::recursiveDelete(m_workingFolder, false);
    m_workingFolder.clear();
}

int ProjectWorkingFolder::expandProjectToWorkingFolder(QString const& path,
                                                       std::function<ExistingFolderAction()> const& askAction,
                                                       ProgressHandler* progressHandler)
{
    m_lastError.clear();
    QString const parent = parentFolder();
    if (parent.isEmpty())
        return 1;

    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = projectWorkingFolderSystemError(errno);
        return 1;
    }
    QUuid uuid;
    if (readHeader(file, uuid, m_lastError) < 0)
        return 1;

    QString const folder = parent + workingFolderName(path, uuid);
    if (!QFileInfo::exists(folder)) {
        checkWorkingFolderCount(parent);
        if (!createWorkingFolderInternal(folder))
            return 1;
    } else {
        if (supportsLocking()) {
            int const locked = lockFolder(folder);
            if (locked != 0)
                return locked;
        }
        if (projectWorkingFolderHasEntries(folder)) {
            if (!G_LOGIC_ASSERT(askAction)) {
                releaseLock();
                return 1;
            }
            ExistingFolderAction const action = askAction();
            if (action == UseExisting) {
                m_workingFolder = folder;
                return 0;
            }
            if (action == KeepForLater) {
                releaseLock();
                return 3;
            }
            return expandIntoOccupiedFolder(file, folder, progressHandler) ? 0 : 1;
        }
        int const cleaned = cleanExistingWorkingFolder(folder, m_lastError);
        if (cleaned != 0)
            return cleaned;
    }

    // Expanded beside, then moved in: a process killed half way leaves only
    // the hidden staging folder, which counts as nothing, never a folder
    // that looks like a project and is not one.
    QString const staging = folder + QLatin1Char('/') + QLatin1String(projectWorkingFolderStagingName);
    FileSystem::recursiveDelete(staging, false);
    bool const expanded = expandProjectInternal(file, staging, progressHandler) && moveStagedEntries(staging, folder);
    FileSystem::recursiveDelete(staging, false);
    m_workingFolder = folder;
    file.close();
    if (!expanded) {
        dropWorkingFolder();
        return 1;
    }
    return 0;
}

bool ProjectWorkingFolder::hasOccupiedWorkingFolder(QString const& path) const
{
    QString const parent = parentFolder();
    if (parent.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QUuid uuid;
    QString error;
    if (readHeader(file, uuid, error) < 0)
        return false;
    // The same tests, in the same order, as the expansion's before it asks.
    QString const folder = parent + workingFolderName(path, uuid);
    if (!QFileInfo::exists(folder))
        return false;
    if (supportsLocking() && isInUse(folder))
        return false;
    return projectWorkingFolderHasEntries(folder);
}

bool ProjectWorkingFolder::moveStagedEntries(QString const& staging, QString const& folder)
{
    // In descending name order, so that the database folder ("archive...")
    // comes in last: once it is there, the expansion is whole.
    QStringList const names = QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot,
                                                      QDir::Name | QDir::Reversed);
    for (QString const& name : names) {
        QString const source = staging + QLatin1Char('/') + name;
        QString const target = folder + QLatin1Char('/') + name;
        QFileInfo const existing(target);
        if (existing.isDir() && !existing.isSymLink() && QFileInfo(source).isDir()) {
            // As an expansion over it would: what the file holds is
            // overwritten, the rest of the folder stays.
            if (!moveStagedEntries(source, target))
                return false;
            continue;
        }
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isDir() && !existing.isSymLink() ? !FileSystem::recursiveDelete(target, false)
                                                          : !QFile::remove(target))
                return false;
        }
        if (!QDir().rename(source, target))
            return false;
    }
    if (!m_replica)
        DurableFile::syncToDisk(folder);
    return true;
}

bool ProjectWorkingFolder::expandIntoOccupiedFolder(QIODevice& device, QString const& folder,
                                                    ProgressHandler* progressHandler)
{
    // The folder may hold the only copy of work the file lacks (a crash
    // left it behind): the file must prove that it expands before the
    // folder's database is discarded.
    QString const staging = folder + QLatin1Char('/') + QLatin1String(projectWorkingFolderStagingName);
    FileSystem::recursiveDelete(staging, false);
    bool const readable = expandProjectInternal(device, staging, progressHandler);
    if (!readable || cleanExistingWorkingFolder(folder, m_lastError) != 0) {
        FileSystem::recursiveDelete(staging, false);
        releaseLock();
        return false;
    }
    bool const moved = moveStagedEntries(staging, folder);
    FileSystem::recursiveDelete(staging, false);
    m_workingFolder = folder;
    if (!moved) {
        dropWorkingFolder();
        return false;
    }
    return true;
}

bool ProjectWorkingFolder::expandProjectInternal(QIODevice& device, QString const& folder,
                                                 ProgressHandler* progressHandler)
{
    FileArchive archive;
    // The reader's own reason (a damaged stream, an entry that leads
    // outside the folder, a link) is what the user is told.
    auto const unreadable = [this, &archive] {
        m_lastError = projectWorkingFolderText("The project file's contents could not be unpacked: %1")
                          .arg(archive.errorString());
        return false;
    };
    if (!archive.open(FileArchive::Read, device, FileArchive::TarGz, FileArchive::DefaultCompression))
        return unreadable();
    archive.setProgressHandler(progressHandler);
    archive.setSyncToDisk(!m_replica);
    limitExpansion(archive);
    if (!archive.readContents(folder))
        return unreadable();
    archive.close();
    return dropOwnEntries(folder) && checkExpandedFolder(folder);
}

bool ProjectWorkingFolder::dropOwnEntries(QString const& folder)
{
    // What is on the disk, not the names in the archive: an entry spelt
    // "./.lock" lands where ".lock" does.
    QStringList const own = ownEntryNames();
    auto const isOwn = [&own](QString const& name) {
        return std::any_of(own.begin(), own.end(), [&name](QString const& reserved) {
            return name == reserved || name.startsWith(reserved + QLatin1Char('.'));
        });
    };
    QFileInfoList const entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (QFileInfo const& entry : entries) {
        if (!isOwn(entry.fileName()))
            continue;
        bool const removed = entry.isDir() && !entry.isSymLink()
                                 ? FileSystem::recursiveDelete(entry.absoluteFilePath(), false)
                                 : QFile::remove(entry.absoluteFilePath());
        if (!removed) {
            m_lastError = projectWorkingFolderText("The project file holds %1, which only the working folder may "
                                                   "hold, and it cannot be removed from %2")
                              .arg(entry.fileName(), QDir::toNativeSeparators(folder));
            return false;
        }
    }
    return true;
}

bool ProjectWorkingFolder::compressWorkingFolder(QString const& path, ProgressHandler* progressHandler) const
{
    m_lastError.clear();
    if (DurableFile::isFileNameTooLong(path)) {
        m_lastError = projectWorkingFolderText("The file name of %1 is too long").arg(path);
        return false;
    }
    // Written beside the target, synced, then renamed over it and the folder
    // synced: the target holds the previous file or the whole new one, also
    // on a full disk or when the process is killed half way.
    errno = 0;
    PartialFile partial = DurableFile::createPartial(path);
    if (!partial.isOpen()) {
        m_lastError = projectWorkingFolderSystemError(errno);
        return false;
    }
    QFile& file = partial.file();
    bool written = compressWorkingFolder(file, progressHandler);
    written = file.flush() && written;
    if (!written || file.error() != QFileDevice::NoError) {
        if (file.error() != QFileDevice::NoError)
            m_lastError = projectWorkingFolderText("Cannot write %1: %2").arg(path, file.errorString());
        else if (m_lastError.isEmpty())
            m_lastError = projectWorkingFolderText("The working folder could not be packed into %1").arg(path);
        partial.discard();
        return false;
    }
    QString reason;
    if (!DurableFile::commit(partial, path, &reason)) {
        m_lastError = reason;
        return false;
    }
    return true;
}

bool ProjectWorkingFolder::compressWorkingFolder(QIODevice& device, ProgressHandler* progressHandler) const
{
    m_lastError.clear();
    QUuid const uuid = getProjectUuid();
    if (!writeHeader(device, uuid))
        return false;
    unsigned long long size = 0;
    return compressProjectInternal(device, size, progressHandler);
}

void ProjectWorkingFolder::removeWorkingFolder()
{
    // The lock file goes with the folder, so the lock is let go first.
    dropWorkingFolder();
}
