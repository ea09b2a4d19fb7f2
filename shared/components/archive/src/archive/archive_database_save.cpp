#include "archive_database.h"
#include "archive_array.h"
#include "archive_class_tags.h"
#include "archive_error.h"
#include "folder_save.h"

#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/io/text_out_stream.h>

#include <os/debug.h>
#include <os/durable_file.h>
#include <os/file_system.h>
#include <os/logging.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>

// The saving, copying and packaging of a database, and its auto-save timers.

namespace Archive {

namespace {

// A delay of this value disables its timer.
constexpr qint32 kTimerDisabled = std::numeric_limits<qint32>::max();
// Critical, not shown in the user's log.
constexpr unsigned int kAutoSaveErrorLevel = 114;

bool chosenBinary(DiskFormat format, bool current)
{
    return format == KeepDiskFormat ? current : format == BinaryDiskFormat;
}

bool chosenSingleFile(ArchiveFormat format, bool current)
{
    return format == KeepArchiveFormat ? current : format == SingleFileArchive;
}

bool samePath(QString const& a, QString const& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

bool isEmptyFolder(QString const& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// Gives every array the stream format of a copy and puts back what each had.
class CopyStreamFormat
{
public:
    CopyStreamFormat(Database const& db, bool binary)
        : m_db(db)
    {
        for (ArrayId id : db.arrayOrder())
            m_previous.push_back(db.findArray(id)->setStreamBinary(binary));
    }
    ~CopyStreamFormat()
    {
        for (std::size_t i = 0; i < m_previous.size(); ++i)
            m_db.findArray(m_db.arrayOrder()[i])->setStreamBinary(m_previous[i]);
    }
    CopyStreamFormat(CopyStreamFormat const&) = delete;
    CopyStreamFormat& operator=(CopyStreamFormat const&) = delete;

private:
    Database const& m_db;
    std::vector<bool> m_previous;
};

// The copy a package is made from, in the system's temporary folder: a file
// whose name stays reserved until the copy is renamed over it, or a new
// folder. Removed on every exit.
class PackageSource
{
public:
    PackageSource(bool singleFile, QString const& suffix)
    {
        if (singleFile) {
            m_file.setFileTemplate(QDir::temp().filePath(QStringLiteral("XXXXXX.") + suffix));
            if (m_file.open())
                m_path = m_file.fileName();
        } else {
            m_path = FileSystem::getUniqueTempDir(QStringLiteral("dp"), QString());
            m_folder = !m_path.isEmpty();
        }
    }
    ~PackageSource()
    {
        if (m_folder)
            FileSystem::recursiveDelete(m_path, false);
    }
    PackageSource(PackageSource const&) = delete;
    PackageSource& operator=(PackageSource const&) = delete;

    // Empty when no temporary could be made.
    QString const& path() const { return m_path; }

private:
    QTemporaryFile m_file;
    QString m_path;
    bool m_folder = false;
};

template <typename Stream>
void writeDatabaseElement(Stream& out, Database& db, QUuid const& uuid, bool keepModified)
{
    out.writeStartTag(_TAG_ArchiveDatabase, true);
    out << uuid;
    for (ArrayId id : db.arrayOrder()) {
        out << quint32(id);
        db.findArray(id)->saveToStream(out, keepModified, db.getNotifier());
    }
    out << quint32(NoId);
    out.writeEndTag(_TAG_ArchiveDatabase);
    out.checkState();
}

} // namespace

void Database::writeSingleFile(QString const& path, bool binary, unsigned short version, QUuid const& uuid,
                               bool flush, bool keepModified)
{
    // Written beside the target and made current only once whole and on the
    // disk, so that a failed save or a power cut leaves the previous file.
    // A failure below drops the partial file with it.
    PartialFile partial = DurableFile::createPartial(path);
    if (!partial.isOpen())
        throw std::runtime_error("Unable to open file");
    if (binary) {
        BinaryOutStream out(version, flush);
        out.open(partial.descriptor(), &m_metadata);
        writeDatabaseElement(out, *this, uuid, keepModified);
        out.close();
    } else {
        TextOutStream out(version, flush);
        out.open(partial.descriptor(), &m_metadata);
        writeDatabaseElement(out, *this, uuid, keepModified);
        out.close();
    }
    if (!DurableFile::commit(partial, path))
        throw std::runtime_error("Unable to replace file");
}

void Database::writeFolder(bool force)
{
    QDir const folder(m_path);
    FolderSave save(m_path);
    m_folderSave = &save;
    try {
        for (ArrayId id : m_arrayOrder)
            m_arrays[id]->saveToDirectory(m_version, folder, force, m_notifier, true);
        writeMarkerFile(folder, m_uuid);
    } catch (...) {
        m_folderSave = nullptr;
        save.discard();
        throw;
    }
    m_folderSave = nullptr;
    save.commit();
}

void Database::writeMarkerFile(QDir const& folder, QUuid const& uuid) const
{
    // A torn marker file would make the whole folder unreadable.
    QString const target = folder.filePath(m_markerFileName);
    // A failure below drops the partial file with it.
    PartialFile partial = DurableFile::createPartial(target);
    if (!partial.isOpen())
        throw std::runtime_error("Unable to open file");
    QDataStream out(&partial.file());
    out << m_metadata << uuid;
    if (out.status() != QDataStream::Ok || !partial.file().flush())
        throw std::runtime_error("Unable to write file");
    if (m_folderSave) {
        // The folder is the database's own, where no other save sweeps: the
        // file need not stay open and locked until the folder save is done.
        if (!partial.closeSynced())
            throw std::runtime_error("Unable to sync file");
        m_folderSave->stage(partial.path(), target);
        return;
    }
    if (!DurableFile::commit(partial, target))
        throw std::runtime_error("Unable to replace file");
}

bool Database::update(bool force)
{
    if (!m_initialised)
        fail(DatabaseNotInitialised, NoId, NoId);
    if (!force && !m_modified) {
        m_modified = false;
        return false;
    }
    std::lock_guard<CriticalSection> write(m_writeLock);
    if (m_notifier.saving)
        m_notifier.saving(m_id, true);
    errno = 0;
    try {
        if (m_path.isEmpty())
            fail(FileSaveError, NoId, NoId);
        if (m_singleFile) {
            writeSingleFile(m_path, m_binary, m_version, m_uuid, force || m_flush, force);
        } else {
            QDir().mkdir(m_path);
            if (!QFileInfo(m_path).isDir())
                fail(FileSaveError, NoId, NoId);
            writeFolder(force);
        }
    } catch (archive_exception const& failure) {
        noteSaveFailure(errno, failure.code());
        throw;
    } catch (std::runtime_error const&) {
        noteSaveFailure(errno, FileSaveError);
        fail(FileSaveError, NoId, NoId);
    }
    m_lastSaveFailure.clear();
    if (m_notifier.saving)
        m_notifier.saving(m_id, false);
    m_modified = false;
    return true;
}

void Database::noteSaveFailure(int systemError, int code)
{
    // The system's reason is what the user can act on (a full disk, a
    // read-only folder); the code alone says only that the save failed.
    m_lastSaveFailure = getErrorString(Error(code));
    if (systemError != 0)
        m_lastSaveFailure += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemError));
}

QString Database::lastSaveFailure() const
{
    std::lock_guard<CriticalSection> write(m_writeLock);
    return m_lastSaveFailure;
}

QUuid Database::saveCopy(QString const& path, unsigned short version, DiskFormat diskFormat,
                         ArchiveFormat archiveFormat, QUuid const* uuid)
{
    if (!m_initialised)
        fail(DatabaseNotInitialised, NoId, NoId);
    std::lock_guard<CriticalSection> write(m_writeLock);
    if (path.isEmpty() || samePath(path, m_path))
        fail(FileSaveError, NoId, NoId);
    QUuid const id = uuid ? *uuid : m_uuid;
    bool const singleFile = chosenSingleFile(archiveFormat, m_singleFile);
    bool const binary = chosenBinary(diskFormat, m_binary);
    QFileInfo const target(path);
    if (singleFile) {
        if (target.suffix() != getSuffix(binary) || target.isDir())
            fail(FileSaveError, NoId, NoId);
    } else if (target.exists() && (!target.isDir() || !isEmptyFolder(path))) {
        fail(FileSaveError, NoId, NoId);
    }

    CopyStreamFormat const format(*this, binary);
    errno = 0;
    try {
        if (singleFile) {
            writeSingleFile(path, binary, version, id, m_flush, true);
        } else {
            QDir().mkdir(path);
            if (!QFileInfo(path).isDir())
                fail(FileSaveError, NoId, NoId);
            QDir const folder(path);
            // Every file is written into an empty folder, so nothing stale
            // needs removing; an array loaded in another form keeps its
            // pending rewrite for the database's own folder.
            for (ArrayId arrayId : m_arrayOrder)
                m_arrays[arrayId]->saveToDirectory(version, folder, true, m_notifier, false);
            writeMarkerFile(folder, id);
        }
    } catch (archive_exception const& failure) {
        noteSaveFailure(errno, failure.code());
        throw;
    } catch (std::runtime_error const&) {
        noteSaveFailure(errno, FileSaveError);
        fail(FileSaveError, NoId, NoId);
    }
    return id;
}

void Database::saveAs(QString const& path, unsigned short version, DiskFormat diskFormat,
                      ArchiveFormat archiveFormat, QUuid const* uuid)
{
    // saveCopy refuses the database's own path.
    std::lock_guard<CriticalSection> write(m_writeLock);
    QUuid const id = saveCopy(path, version, diskFormat, archiveFormat, uuid);
    m_uuid = id;
    m_path = path;
    if (diskFormat != KeepDiskFormat)
        m_binary = diskFormat == BinaryDiskFormat;
    if (archiveFormat != KeepArchiveFormat)
        m_singleFile = archiveFormat == SingleFileArchive;
    m_version = version;
    m_modified = false;
}

bool Database::package(QString const& path, unsigned short version, DiskFormat diskFormat,
                       ArchiveFormat archiveFormat)
{
    if (!m_initialised)
        fail(DatabaseNotInitialised, NoId, NoId);
    std::lock_guard<CriticalSection> write(m_writeLock);
    bool const singleFile = chosenSingleFile(archiveFormat, m_singleFile);
    QString const suffix = getSuffix(chosenBinary(diskFormat, m_binary));
    PackageSource const source(singleFile, suffix);
    if (source.path().isEmpty()) {
        _gDebugPrint("Cannot package the database: no temporary copy could be made\n");
        return false;
    }
    saveCopy(source.path(), version, diskFormat, archiveFormat, nullptr);

    // The package is written beside its final name and only made current
    // once complete and on the disk, so a failure leaves no partial package
    // behind and an older one whole.
    QString reason;
    PartialFile partial = DurableFile::createPartial(path, &reason);
    FileArchive archive;
    bool ok = partial.isOpen()
              && archive.open(FileArchive::Write, partial.file(), FileArchive::TarGz, FileArchive::DefaultCompression);
    if (ok && singleFile) {
        ok = archive.addEntry(source.path(), QFileInfo(path).baseName() + QLatin1Char('.') + suffix);
    } else if (ok) {
        QFileInfoList const entries = QDir(source.path()).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (QFileInfo const& entry : entries) {
            if (!archive.addEntry(entry.absoluteFilePath())) {
                ok = false;
                break;
            }
        }
    }
    ok = archive.close() && ok;
    if (partial.isOpen()) {
        ok = partial.file().flush() && ok;
        ok = ok && partial.file().error() == QFileDevice::NoError;
        reason = archive.errorString().isEmpty() ? partial.file().errorString() : archive.errorString();
    }
    if (ok) {
        ok = DurableFile::commit(partial, path, &reason);
    } else {
        partial.discard();
    }
    if (!ok)
        _gDebugPrint("Cannot package the database into %s: %s\n", qPrintable(path), qPrintable(reason));
    return ok;
}

void Database::startAutoSaveTimer()
{
    if (m_autoSaveDelay == kTimerDisabled)
        return;
    // Every request pushes the save back by the delay...
    m_delayTimer->start(m_autoSaveDelay);
    // ...but a stream of changes is saved at the latest the longest delay
    // after the first unsaved one.
    if (!m_longestDelayTimer->isActive() && m_autoSaveLongestDelay != kTimerDisabled)
        m_longestDelayTimer->start(m_autoSaveLongestDelay);
}

void Database::autoSave()
{
    try {
        std::lock_guard<CriticalSection> write(m_writeLock);
        update(false);
    } catch (std::runtime_error const&) {
        // The database stays modified: the next change tries again.
        Logging::_gLog(kAutoSaveErrorLevel, "Error autosaving database\n");
        if (m_notifier.saveFailed)
            m_notifier.saveFailed(m_id);
    }
    stopAutoSaveTimers();
}

void Database::stopAutoSaveTimers()
{
    m_delayTimer->stop();
    m_longestDelayTimer->stop();
}

} // namespace Archive
