#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class FileArchive;
class ProgressHandler;
class QDateTime;
class QIODevice;
class QLockFile;
class QUuid;

// A packed project file expanded into a private, locked working folder, and
// the working folder packed back into a file. The subclass fixes the file
// header, the parent of the working folders and what a working folder holds;
// this class names the folders, takes their locks, keeps the number of old
// folders down and runs the folder archive.
//
// Unpacking treats the file as outside input: the folder archive refuses
// every entry that would land outside the working folder (absolute paths,
// "..", links) and puts nothing in place unless the whole archive reads. A
// working folder that already holds a project is never lost to a file that
// fails to expand.
//
// Owned by the application (the current project) or by a save operation;
// one thread at a time. Packing may run on a worker thread while the owner
// waits; lastError() is read after the operation has finished.
class ProjectWorkingFolder
{
    Q_DISABLE_COPY(ProjectWorkingFolder)

public:
    // The answer when the project's working folder already exists and is not
    // empty: keep it as it is (recovering after a crash), discard its
    // database and expand the file afresh, or leave it untouched and open
    // nothing (the user has not decided yet).
    enum ExistingFolderAction {
        UseExisting = 0,
        Replace = 1,
        KeepForLater = 2,
    };

    static constexpr char lockFileName[] = ".lock";
    // The empty file that marks a replica's folder (see setReplica), so
    // that a folder a crashed run left is known for one: nothing in it can
    // be recovered.
    static constexpr char replicaMarkerName[] = ".replica";
    static bool isReplicaFolder(QString const& folder);
    // Whether a running process (this one or another) holds the folder's lock;
    // a lock left by a process that has ended does not count.
    static bool isInUse(QString const& folder);

    // maxWorkingFolders must be at least 1.
    ProjectWorkingFolder(bool keepWorkingFolder, unsigned int maxWorkingFolders);
    // Releases the lock, then deletes the working folder unless it is kept.
    virtual ~ProjectWorkingFolder();

    virtual bool supportsLocking() const;
    virtual QUuid getProjectUuid() const = 0;
    // Empty when unknown: nothing can then be created or expanded.
    virtual QString getWorkingFolderParentPath() const = 0;
    // Orders the old folders that checkWorkingFolderCount() deletes; a null
    // date-time has them deleted first.
    virtual QDateTime getWorkingFolderTimestamp(QString const& folder) const;
    // Prepares an existing folder for a fresh expansion: 0 done, 1 failed
    // (error says why).
    virtual int cleanExistingWorkingFolder(QString const& folder, QString& error);
    // May a lock held by another process be removed?
    virtual bool canBreakLock() const;
    virtual bool writeHeader(QIODevice& device, QUuid const& uuid) const;
    // The header's length with uuid set; -1 with error set; -2 when the
    // device ends inside the header.
    virtual int readHeader(QIODevice& device, QUuid& uuid, QString& error) const;
    // Called on what a file expanded into, before it is moved into the
    // working folder; may remove what the file must not bring. False (with
    // lastError() set) refuses the file.
    virtual bool checkExpandedFolder(QString const& folder);
    // Bounds what an expansion reads (FileArchive::setReadLimits); none by
    // default.
    virtual void limitExpansion(FileArchive& archive) const;
    // The names the working folder keeps for itself at its top: the lock,
    // the replica's mark and the staging folder here, and what a subclass
    // adds. A file never brings
    // them: an expansion drops each, and each name that begins with one of
    // them and a ".", from what the file holds, so that a file can neither
    // replace the running instance's lock nor plant a record of its own.
    virtual QStringList ownEntryNames() const;
    // Whether a folder that no running instance holds may hold edits that
    // no file has (a crashed run's): such a folder is never pruned.
    virtual bool mayHoldUnsavedEdits(QString const& folder) const;
    virtual bool compressProjectInternal(QIODevice& device, unsigned long long& size,
                                         ProgressHandler* progressHandler) const;

    // The braced UUID, then "-" and the hexadecimal MD5 of the path's UTF-8
    // bytes; the braced UUID alone for an empty path.
    static QString workingFolderName(QString const& path, QUuid const& uuid);

    // A new, empty, locked working folder for a project without a file yet.
    bool createWorkingFolder(QUuid const& uuid, QString const& path, ProgressHandler* progressHandler);
    // 0 expanded (or the existing folder kept) into a locked working folder;
    // 1 failed, lastError() says why or is empty; 2 another running instance
    // holds the folder's lock; 3 askAction answered KeepForLater: the folder
    // is left as it was and unlocked. askAction is called only when the
    // folder already holds something.
    int expandProjectToWorkingFolder(QString const& path, std::function<ExistingFolderAction()> const& askAction,
                                     ProgressHandler* progressHandler);
    // Whether expanding the file at path now would call its askAction: the
    // file's working folder exists, holds something and no running instance
    // holds it. Reads only the file's header; changes nothing, so that a
    // caller can ask its question before the expansion starts.
    bool hasOccupiedWorkingFolder(QString const& path) const;
    // Packs the working folder into the file at path, written beside and put
    // in place only when complete: a failure leaves an existing file as it was.
    bool compressWorkingFolder(QString const& path, ProgressHandler* progressHandler) const;
    // The same into an open device.
    bool compressWorkingFolder(QIODevice& device, ProgressHandler* progressHandler) const;
    // Deletes the working folder now and forgets it; the lock, whose file
    // goes with the folder, is released.
    void removeWorkingFolder();

    QString lastError() const { return m_lastError; }
    QString workingFolder() const { return m_workingFolder; }
    bool keepWorkingFolder() const { return m_keepWorkingFolder; }
    void setKeepWorkingFolder(bool keep) { m_keepWorkingFolder = keep; }
    // A replica's project is kept elsewhere, by the processor that sent the
    // file for this one open, and the file is gone once it is open: nothing
    // can ever be recovered from the folder, so its expansion and the record
    // of its file's path are not synced to the disk. The same files are
    // written, locked and put in place in the same order, and what the
    // database saves into the folder later is as durable as ever; the folder
    // is marked as a replica's when it is made. Set before the folder is
    // expanded.
    bool isReplica() const { return m_replica; }
    void setReplica(bool replica) { m_replica = replica; }
    unsigned int maxWorkingFolders() const { return m_maxWorkingFolders; }

protected:
    void setLastError(QString const& error) { m_lastError = error; }
    // Deletes the oldest folders below parent that no running instance holds
    // and that cannot hold unsaved edits until fewer than maxWorkingFolders
    // remain, and every such folder without a timestamp. Best effort.
    void checkWorkingFolderCount(QString const& parent);
    // Creates (when missing) and locks the folder.
    bool createWorkingFolderInternal(QString const& folder);
    // 0 locked, 1 the lock could not be broken, 2 held by another process.
    int lockFolder(QString const& folder);
    bool expandProjectInternal(QIODevice& device, QString const& folder, ProgressHandler* progressHandler);

private:
    // The parent folder with a trailing "/", or empty.
    QString parentFolder() const;
    void releaseLock();
    // After a failed expansion into a folder that held nothing worth keeping.
    void dropWorkingFolder();
    // Moves what an expansion put into staging into folder, replacing what
    // is there under the same names.
    bool moveStagedEntries(QString const& staging, QString const& folder);
    bool expandIntoOccupiedFolder(QIODevice& device, QString const& folder, ProgressHandler* progressHandler);
    // Removes what an expansion put at the top of folder under one of the
    // working folder's own names; false (lastError() set) when one stays.
    bool dropOwnEntries(QString const& folder);

    mutable QString m_lastError;
    bool m_keepWorkingFolder;
    bool m_replica = false;
    unsigned int m_maxWorkingFolders;
    QString m_workingFolder;
    std::unique_ptr<QLockFile> m_lock;
};
