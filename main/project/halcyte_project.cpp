#include "halcyte_project.h"

#include "project_database_declaration.h"
#include "project_file_format.h"

#include <archive/archive_types.h>
#include <archive/database_registry.h>
#include <archive/folder_save.h>
#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>
#include <os/durable_file.h>
#include <os/file_system.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

QString halcyteProjectText(char const* text)
{
    return QCoreApplication::translate("HalcyteProject", text);
}

QString halcyteProjectEntryPath(QString const& folder, char const* name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// What an expansion accepts besides the database's array files: the
// database folder and its marker, the resources (which this software never
// writes), and the length and depth of the paths (the database's files lie
// three levels deep).
constexpr quint64 halcyteProjectOtherEntries = 256;
constexpr int halcyteProjectMaxEntryPathBytes = 1024;
constexpr int halcyteProjectMaxEntryDepth = 16;
// The total is far above any real project's database. The file stores its
// folder uncompressed (gzip level 0), so what this program writes unpacks to
// at most its own size, whatever the data: a bound of 200 times the file's
// size never refuses it, and keeps a small file of another making from
// filling the disk with up to the total.
constexpr quint64 halcyteProjectMaxBytes = quint64(8) << 30;
constexpr quint64 halcyteProjectMaxExpansion = 200;

thread_local QUuid halcyteProjectPackUuid;
thread_local bool halcyteProjectPackUuidSet = false;

} // namespace

HalcyteProject::PackUuidScope::PackUuidScope(QUuid const& uuid)
    : m_previous(halcyteProjectPackUuid)
    , m_previousSet(halcyteProjectPackUuidSet)
{
    halcyteProjectPackUuid = uuid;
    halcyteProjectPackUuidSet = true;
}

HalcyteProject::PackUuidScope::~PackUuidScope()
{
    halcyteProjectPackUuid = m_previous;
    halcyteProjectPackUuidSet = m_previousSet;
}

HalcyteProject::HalcyteProject()
    : ProjectWorkingFolder(false, 1)
{
}

bool HalcyteProject::supportsLocking() const
{
    return true;
}

QUuid HalcyteProject::getProjectUuid() const
{
    if (halcyteProjectPackUuidSet)
        return halcyteProjectPackUuid;
    return Archive::getDatabaseUniqueId(0);
}

QString HalcyteProject::getWorkingFolderParentPath() const
{
    QString const location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Without a location the parent would be a folder at the file system's root.
    if (location.isEmpty())
        return QString();
    return location + QStringLiteral("/working_folder/");
}

QDateTime HalcyteProject::getWorkingFolderTimestamp(QString const& folder) const
{
    QFileInfo const marker(halcyteProjectEntryPath(folder, Halcyte::archiveFolderName) + QLatin1Char('/') +
                           QLatin1String(Halcyte::archiveHiddenFileName));
    return marker.exists() ? marker.lastModified() : QDateTime();
}

int HalcyteProject::cleanExistingWorkingFolder(QString const& folder, QString& error)
{
    QFileInfo const database(halcyteProjectEntryPath(folder, Halcyte::archiveFolderName));
    if (!database.exists() && !database.isSymLink())
        return 0;
    if (!FileSystem::recursiveDelete(database.absoluteFilePath(), false)) {
        error = halcyteProjectText("Failed to remove old cached data");
        return 1;
    }
    return 0;
}

bool HalcyteProject::checkExpandedFolder(QString const& folder)
{
    // A journal names files to put in place and files to delete; from a
    // file it would delete what the file holds, on no save of this folder.
    // The files are read as they stand and the user is told.
    m_droppedSaveJournal = false;
    QFileInfo const journal(halcyteProjectEntryPath(folder, Halcyte::archiveFolderName) + QLatin1Char('/')
                            + QLatin1String(Archive::FolderSave::journalName));
    if (!journal.exists() && !journal.isSymLink())
        return true;
    bool const removed
        = journal.isDir() && !journal.isSymLink() ? FileSystem::recursiveDelete(journal.absoluteFilePath(), false)
                                                  : QFile::remove(journal.absoluteFilePath());
    if (!removed) {
        setLastError(halcyteProjectText("The project file holds the journal of an unfinished save, which cannot be "
                                        "removed from %1")
                         .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    m_droppedSaveJournal = true;
    return true;
}

void HalcyteProject::limitExpansion(FileArchive& archive) const
{
    // A stored array is one file, or a folder of files of at least one
    // object each, and may be found in either stream format: at most as
    // many files as it holds objects, besides a file of each format and its
    // folder. The database folder, its marker and the resources add a few.
    quint64 entries = halcyteProjectOtherEntries;
    for (Archive::ArrayInitialiser const& array : ProjectDatabaseDeclaration::arrays()) {
        if (array.id != Archive::NoId && array.options != ProjectDatabaseDeclaration::memoryOnly)
            entries += array.capacity + 3;
    }
    ArchiveReadLimits limits;
    limits.maxEntries = entries;
    limits.maxPathBytes = halcyteProjectMaxEntryPathBytes;
    limits.maxDepth = halcyteProjectMaxEntryDepth;
    limits.maxBytes = halcyteProjectMaxBytes;
    limits.maxExpansion = halcyteProjectMaxExpansion;
    archive.setReadLimits(limits);
}

QStringList HalcyteProject::ownEntryNames() const
{
    return ProjectWorkingFolder::ownEntryNames() << QLatin1String(projectPathFileName);
}

bool HalcyteProject::writeHeader(QIODevice& device, QUuid const& uuid) const
{
    return Halcyte::writeProjectHeader(device, uuid);
}

int HalcyteProject::readHeader(QIODevice& device, QUuid& uuid, QString& error) const
{
    QDataStream stream(&device);
    stream.setByteOrder(QDataStream::BigEndian);
    // -2 when the data ended, -1 for any other stream failure.
    auto const streamFailure = [&]() {
        if (stream.status() == QDataStream::ReadPastEnd)
            return -2;
        error = halcyteProjectText("Error parsing file header");
        return -1;
    };

    quint32 magic = 0;
    stream >> magic;
    if (stream.status() != QDataStream::Ok)
        return streamFailure();
    if (magic != Halcyte::projectFileMagic) {
        error = halcyteProjectText("Unrecognised file format");
        return -1;
    }
    qint16 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return streamFailure();
    if (version != Halcyte::projectFileVersion) {
        error = halcyteProjectText("File format is too new");
        return -1;
    }
    char bytes[16];
    int const read = stream.readRawData(bytes, int(sizeof bytes));
    if (read < 0) {
        error = halcyteProjectText("Error parsing file header");
        return -1;
    }
    if (read < int(sizeof bytes))
        return -2;
    uuid = QUuid::fromRfc4122(QByteArray::fromRawData(bytes, int(sizeof bytes)));
    return Halcyte::projectHeaderSize;
}

bool HalcyteProject::compressProjectInternal(QIODevice& device, unsigned long long& size,
                                             ProgressHandler* progressHandler) const
{
    size = 0;
    QString const folder = workingFolder();
    if (folder.isEmpty())
        return false;
    FileArchive archive;
    if (!archive.open(FileArchive::Write, device, FileArchive::TarGz, FileArchive::GzipLevel0))
        return false;
    archive.setProgressHandler(progressHandler);
    bool packed = archive.addEntry(halcyteProjectEntryPath(folder, Halcyte::archiveFolderName));
    // Resources that exist but cannot be read fail the packing: a file
    // without them would lose them silently.
    QString const resources = halcyteProjectEntryPath(folder, Halcyte::resourcesFolderName);
    if (packed && QFileInfo(resources).isDir())
        packed = archive.addEntry(resources);
    bool const closed = archive.close();
    return packed && closed;
}

bool HalcyteProject::mayHoldUnsavedEdits(QString const& folder) const
{
    // A database is written marker last: without its marker a folder holds
    // no database that could be opened. A replica's database is the
    // processor's project, which the processor keeps.
    return !isReplicaFolder(folder)
           && QFileInfo::exists(halcyteProjectEntryPath(folder, Halcyte::archiveFolderName) + QLatin1Char('/')
                                + QLatin1String(Halcyte::archiveHiddenFileName));
}

bool HalcyteProject::recordProjectPath(QString const& path) const
{
    QString const folder = workingFolder();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    QString const target = halcyteProjectEntryPath(folder, projectPathFileName);
    PartialFile partial = DurableFile::createPartial(target);
    QByteArray const bytes = QFileInfo(path).absoluteFilePath().toUtf8();
    if (!partial.isOpen() || partial.file().write(bytes) != bytes.size() || !partial.file().flush()) {
        partial.discard();
        return false;
    }
    if (!isReplica())
        return DurableFile::commit(partial, target);
    // Only the file written goes in place, not one put at its name since.
    if (partial.isAtItsPath() && DurableFile::replace(partial.path(), target)) {
        partial.close();
        return true;
    }
    partial.discard();
    return false;
}

std::vector<HalcyteProject::Leftover> HalcyteProject::leftoverWorkingFolders() const
{
    std::vector<std::pair<QDateTime, Leftover>> found;
    QString const parent = getWorkingFolderParentPath();
    if (parent.isEmpty())
        return {};
    QFileInfoList const folders = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (QFileInfo const& info : folders) {
        QString const folder = info.absoluteFilePath();
        if (!mayHoldUnsavedEdits(folder))
            continue;
        if (isInUse(folder))
            continue;
        Leftover leftover;
        leftover.folder = folder;
        QFile record(halcyteProjectEntryPath(folder, projectPathFileName));
        // A path is far below this; anything longer is not a path.
        constexpr qint64 longestRecord = 64 * 1024;
        if (record.open(QIODevice::ReadOnly) && record.size() <= longestRecord)
            leftover.projectPath = QString::fromUtf8(record.readAll());
        found.emplace_back(getWorkingFolderTimestamp(folder), leftover);
    }
    std::stable_sort(found.begin(), found.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<Leftover> result;
    for (auto& entry : found)
        result.push_back(std::move(entry.second));
    return result;
}
