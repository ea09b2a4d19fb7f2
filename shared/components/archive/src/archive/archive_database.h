#pragma once

#include "array_change_signal.h"
#include "archive_types.h"
#include "edit_record_list.h"
#include "notifier.h"
#include "object_ptr.h"
#include "save_formats.h"

#include <os/critical_section.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

class QTimer;

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ProgressHandler;
class QDir;
class QTimerEvent;

namespace Archive {

class Array;
class Controller;
class FolderSave;
struct ArrayInitialiser;
struct DatabaseInitialiser;
struct OpenInitialiser;
template <typename T>
class TypedObjectIterator;
template <typename T>
class TypedModObjectIterator;

// One object database: its arrays, persistence settings, unique id, the
// application's callbacks, the edit contexts of the threads editing it and
// the four locks that order everything:
// - edit lock: the contexts and every edit array; edits, commits, cancels;
// - write lock: persistence state; held across a commit's check and apply;
// - read lock: the committed contents; reads and the apply of a commit;
// - notifier lock: the change fan-out after a commit.
// They are taken in the order edit, write, read; a commit takes the notifier
// lock before it lets go of write and edit. Opening and closing hold all
// four, taken edit, write, notifier, read. Transponders and the edited
// callback run with only the notifier lock held and must not edit (error 15).
//
// Saving writes the database under the write lock, so a save and a commit
// wait for each other. Auto-save: every change asks for it through
// requestAutoSaveTimer(); the save comes once no change has arrived for the
// delay, and at the latest the longest delay after the first unsaved change.
//
// Created and owned by the registry (database_registry.h); any thread may
// read, edit and save, each in its own edit context. The auto-save timers run
// in the thread the object belongs to.
class Database : public QObject
{
    Q_OBJECT

public:
    Database();
    ~Database() override;

    // Builds the array table from the descriptions (a list ending with id
    // 0xFFFFFFFF) and takes over the storage settings.
    void initialise(DatabaseInitialiser const& description, ArrayInitialiser const* arrays, unsigned int id);
    // Destroys every array; the database is no longer initialised.
    void cleanup();
    bool isInitialised() const { return m_initialised; }

    DatabaseId getId() const { return m_id; }
    QString const& getName() const { return m_name; }
    QUuid getUuid() const;
    // Under the write lock: a new unique id, which makes the database modified.
    void mutateUuid(QUuid const& uuid);
    bool isModified() const { return m_modified; }
    // Marks the database modified and asks for an auto-save.
    void setDirty();
    // Installs the application's callbacks (when a database is opened).
    void setNotifier(Notifier const& notifier);
    Notifier const& getNotifier() const { return m_notifier; }
    // The clock, in microseconds, that times the change fan-out after each
    // commit (a slow one is warned about); the time since boot by default.
    void setFanOutClock(std::function<qint64()> microseconds);

    // Fills the database from the folder or single file at the setup's path
    // (existing flag), or starts a new one at a free path, which is written
    // by the first save. Reads over whatever the database held. Error 4 when
    // not initialised, 5 for a missing, damaged or unreadable database, 6 for
    // a single file naming an unknown array, 9 for a damaged array record; a
    // version_exception (data newer than the setup's maximum version) is
    // passed on. A failed open leaves the database closed (arrays empty, no
    // unique id) with the path and metadata of the setup.
    void open(OpenInitialiser& setup);
    // Empties the database so that it can be opened again; the array
    // descriptions, edit contexts and timers stay.
    void close();
    // Seconds since 1970 of the last change of the single file or of the
    // folder's marker file; 0 when there is none.
    unsigned int getLastUpdateTime() const;

    // Writes the database to its own path when it is modified or forced;
    // returns whether it wrote. Error 4 when not initialised, 7 when writing
    // fails (the database then stays modified). Files are written beside
    // their final names and renamed over them.
    bool update(bool force);
    // Why the last update() or saveCopy() failed, with the system's reason where there is
    // one ("File save error: No space left on device"); empty after a
    // successful one.
    QString lastSaveFailure() const;
    // Writes a complete copy to another path, which must not be the
    // database's own, in the chosen forms, with the given unique id or (for
    // null) the database's own; returns the id written. A single file needs
    // the suffix of its stream format; a folder must be new or empty. Error 7
    // for a refused path or when writing fails. Nothing of the database
    // changes.
    QUuid saveCopy(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                   QUuid const* uuid);
    // saveCopy, then the database lives at the new path with the new forms,
    // version and id, and is unmodified. On an error nothing is adopted.
    void saveAs(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                QUuid const* uuid);
    // Packs a copy into one compressed archive file at path: the single file,
    // or the folder's files at the top level. True only when the whole
    // archive was written and put in place; on false an earlier file at path
    // is left as it was. Errors of the copy itself are raised as by saveCopy.
    bool package(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat);

    // The folder save in progress, to which the arrays hand their written
    // files; null outside an update of the folder form.
    FolderSave* folderSave() const { return m_folderSave; }

    // Where and how the database is stored.
    QString const& getPath() const { return m_path; }
    QByteArray const& getMetadata() const { return m_metadata; }
    bool isSingleFile() const { return m_singleFile; }
    bool isBinary() const { return m_binary; }
    QString const& getBinarySuffix() const { return m_binarySuffix; }
    QString const& getTextSuffix() const { return m_textSuffix; }
    QString const& getSuffix(bool binary) const { return binary ? m_binarySuffix : m_textSuffix; }
    QString const& getMarkerFileName() const { return m_markerFileName; }
    // The stream version written when saving.
    quint16 getVersion() const { return m_version; }

    // The array, or error 8.
    Array* findArray(unsigned int arrayId) const;
    // Array ids in the order of the description; every loop over the arrays follows it.
    std::vector<ArrayId> const& arrayOrder() const { return m_arrayOrder; }
    // (array id, checksum) of every array, in array order.
    void getArrayCrcs(std::vector<std::pair<unsigned int, unsigned int>>& out);

    // Committed reads: a null handle for a missing object.
    ConstObjectPtr<ObjectBase> get(unsigned int arrayId, unsigned int objId);
    // As the calling thread's edit context sees it; committed objects inside a
    // change notification or without a context.
    ConstObjectPtr<ObjectBase> getFromContext(unsigned int arrayId, unsigned int objId);
    TypedObjectIterator<ObjectBase> getIterator(unsigned int arrayId);
    TypedObjectIterator<ObjectBase> getIteratorFromContext(unsigned int arrayId);

    // The calling thread's edit context.
    void createContext();
    bool contextExists() const;
    // The context's editable copy (the same one on every call); null when the
    // object does not exist or cannot be cloned.
    ObjectPtr<ObjectBase> getMod(unsigned int arrayId, unsigned int objId);
    TypedModObjectIterator<ObjectBase> getModIterator(unsigned int arrayId);
    // objId 0xFFFFFFFF asks for a new id, which is written back.
    void addObject(unsigned int arrayId, unsigned int& objId, ObjectPtr<ObjectBase> const& object);
    void removeObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object);
    // Puts a removed object back under its old id.
    void restoreObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object);
    // Makes the given object the next version of the stored one, whose
    // sequence number must be `sequence`.
    void replaceObject(unsigned int arrayId, unsigned int objId, unsigned int sequence,
                       ConstObjectPtr<ObjectBase> const& object);
    // The commit fails if the array changes before it.
    void setDependency(unsigned int arrayId);
    // Without taking a lock.
    EditRecordList* findRecordList(unsigned int threadKey);
    void destroyRecordList(unsigned int threadKey);

    // Checks every record, then applies them all; error 1 (nothing applied)
    // when a check fails. The context is gone afterwards on every path.
    void commitContext();
    void cancelContext();
    // Returns whether a processed record belongs to a stored array.
    bool executeRecordList(EditRecordList& list, unsigned int editTime, bool remote);
    // Applies a peer's records with the controller detached; a failure drops
    // them all. Returns whether they were applied.
    bool handleRemoteEdit(EditRecordList& list, unsigned int editTime);
    // Reserves (allocate) or gives back a peer's object id.
    void handleRemoteIdAllocation(bool allocate, unsigned int arrayId, unsigned int objId);

    Controller* getController() const { return m_controller; }
    // Under the write lock; null removes it. Not owned.
    void setController(Controller* controller);
    void notifyAllocateId(ArrayId arrayId, ObjectId objId);
    void notifyRecoverId(ArrayId arrayId, ObjectId objId);
    void notifyObjectChanged(ArrayId arrayId, PointerBase& object);
    void notifyObjectInserted(ArrayId arrayId, PointerBase& object);
    void notifyObjectRemoved(ArrayId arrayId, ObjectId objId, unsigned int sequence);

    CriticalSection& readLock() const { return m_readLock; }
    CriticalSection& editLock() const { return m_editLock; }
    CriticalSection& writeLock() const { return m_writeLock; }
    CriticalSection& notifierLock() const { return m_notifierLock; }

signals:
    void requestAutoSaveTimer();

public slots:
    // Restarts the delay timer, and starts the longest-delay timer unless it runs.
    void startAutoSaveTimer();

private:
    // Either auto-save timer saves the database if modified and stops both.
    void autoSave();
    // Starts the timers at once on this object's thread; from another thread,
    // posts one call that starts them, unless one is still waiting to run.
    void forwardAutoSaveRequest();

    using ChangeSets = std::vector<ArrayObjectChangeSet>;
    using Versions = std::map<unsigned short, std::set<unsigned int>>;

    void openExistingDatabase(ProgressHandler* progress, unsigned short maxVersion, Versions& versions,
                              QByteArray& metadata);
    void openNewDatabase();
    void openSingleFile(ProgressHandler* progress, unsigned short maxVersion, Versions& versions,
                        QByteArray& metadata);
    void openFolder(ProgressHandler* progress, unsigned short maxVersion, Versions& versions, QByteArray& metadata);
    void assertOpenLocks() const;
    // The caller holds the write lock; stream and file errors throw std::runtime_error.
    void writeSingleFile(QString const& path, bool binary, unsigned short version, QUuid const& uuid, bool flush,
                         bool keepModified);
    void writeMarkerFile(QDir const& folder, QUuid const& uuid) const;
    // Writes the changed arrays and the marker file into the database's
    // folder as one step (FolderSave).
    void writeFolder(bool force);
    void noteSaveFailure(int systemError, int code);
    void stopAutoSaveTimers();
    // Empties every array and forgets the unique id; the caller holds all four locks.
    void emptyContents();

    [[noreturn]] void fail(int code, unsigned int arrayId, unsigned int objId) const;
    void refuseInNotification(unsigned int arrayId, unsigned int objId) const;
    EditRecordList& requireContext(unsigned int arrayId, unsigned int objId);
    void clearPendingSignals();
    ChangeSets takePendingSignals();
    // Sends the taken changes and calls the edited callback; the notifier
    // lock is held by the caller. `operation` names the caller in the warning.
    void sendSignals(ChangeSets& changes, char const* operation);
    void giveBackIds(EditRecordList const& list, bool insertedOnly);

    bool m_initialised = false;
    DatabaseId m_id = NoId;
    QString m_name;
    bool m_singleFile = true;
    bool m_binary = false;
    QString m_binarySuffix;
    QString m_textSuffix;
    QString m_markerFileName;
    QUuid m_uuid;
    quint16 m_version = 0;
    qint32 m_autoSaveDelay = 0;
    qint32 m_autoSaveLongestDelay = 0;
    // Single-shot children of this object, named "autoSaveDelayTimer" and
    // "autoSaveLongestDelayTimer" (tests run them out through their timeout).
    std::function<qint64()> m_fanOutClock;
    QTimer* m_delayTimer = nullptr;
    QTimer* m_longestDelayTimer = nullptr;
    bool m_flush = true;
    QString m_path;
    QByteArray m_metadata;
    mutable CriticalSection m_readLock;
    mutable CriticalSection m_editLock;
    mutable CriticalSection m_writeLock;
    mutable CriticalSection m_notifierLock;
    std::vector<std::unique_ptr<Array>> m_arrays;
    std::vector<ArrayId> m_arrayOrder;
    std::atomic<bool> m_modified{false};
    // A posted start of the auto-save timers has not run yet.
    std::atomic<bool> m_autoSaveStartPosted{false};
    std::map<quint32, EditRecordList> m_contexts;
    Controller* m_controller = nullptr;
    Notifier m_notifier;
    QString m_lastSaveFailure;
    FolderSave* m_folderSave = nullptr;
};

} // namespace Archive
