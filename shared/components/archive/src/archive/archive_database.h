#pragma once

#include "array_change_signal.h"
#include "archive_types.h"
#include "edit_record_list.h"
#include "notifier.h"
#include "object_ptr.h"

#include <os/critical_section.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Archive {

class Array;
class Controller;
struct ArrayInitialiser;
struct DatabaseInitialiser;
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
// lock before it lets go of write and edit. Transponders and the edited
// callback run with only the notifier lock held and must not edit (error 15).
//
// Created and owned by the registry (database_registry.h); any thread may
// read and edit, each in its own edit context.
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

private:
    using ChangeSets = std::vector<ArrayObjectChangeSet>;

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
    std::map<quint32, EditRecordList> m_contexts;
    Controller* m_controller = nullptr;
    Notifier m_notifier;
};

} // namespace Archive
