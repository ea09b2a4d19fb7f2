/*
 * Keeps a database's arrays, opens it from disk and runs the edits made to it. A thread starts a
 * context, the edit methods collect records in it and put working copies into the arrays' edit
 * arrays, and commitContext has executeRecordList check the whole list before applying it; a
 * peer's list takes the same path through handleRemoteEdit. Locks are taken in the order edit,
 * write, read, with the notifier lock taken after read is released and before write is.
 * Notifications then go out under the notifier lock alone, and starting an edit from inside one is
 * refused. A change to persisted data marks the database dirty and asks for the auto-save timers
 * on the object's own thread.
 */
#include "archive_database.h"
#include "archive_array.h"
#include "archive_class_tags.h"
#include "archive_error.h"
#include "folder_save.h"
#include "controller.h"
#include "database_initialiser.h"
#include "edit_clock.h"
#include "open_initialiser.h"
#include "thread_key.h"
#include "typed_object_iterator.h"

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/version_exception.h>
#include <gorvik_core/progress_handler.h>

#include <os/debug.h>
#include <os/happens_before.h>
#include <os/time.h>

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace Archive {

namespace {

// The limit for one round of notifications in sendSignals; a round of exactly 5000 does not warn
// yet.
constexpr qint64 kFanOutWarningMicroseconds = 5000;

// Takes the controller out for a remote edit, so that the peer's changes are
// not sent back to it, and puts it back on every exit.
class DetachedController
{
public:
    explicit DetachedController(Controller*& slot)
        : m_slot(slot)
        , m_saved(slot)
    {
        // While the slot is null, the notify functions of Database find no controller and pass
        // nothing on.
        m_slot = nullptr;
    }
    ~DetachedController() { m_slot = m_saved; }
    DetachedController(DetachedController const&) = delete;
    DetachedController& operator=(DetachedController const&) = delete;

private:
    // A reference to the database's own member, so the guard must end before the database does and
    // while the lock it was made under is still held.
    Controller*& m_slot;
    Controller* m_saved;
};

// Shared by all databases of the process. Only the function pointer itself is exchanged and no
// other data depends on it, so relaxed ordering is enough.
std::atomic<EditClock> s_archiveEditClock{nullptr};

// Without a clock set, edit times are the system's seconds since the epoch.
unsigned int commitEditTime()
{
    EditClock const clock = s_archiveEditClock.load(std::memory_order_relaxed);
    return clock ? clock() : unsigned(std::time(nullptr));
}

// Opening and closing hold all four locks. They are taken in the order a
// commit takes them (edit, write, then the notifier lock, which a commit
// takes while it holds write) and read last, as a change notification that
// reads holds the notifier lock first: so an open can neither deadlock with
// a commit nor with a notification running on another thread.
class AllLocks
{
public:
    explicit AllLocks(Database const& db)
        : m_edit(db.editLock())
        , m_write(db.writeLock())
        , m_notifier(db.notifierLock())
        , m_read(db.readLock())
    {
    }

private:
    // Members are constructed in the order of declaration, whatever the initialiser list says, so
    // this order is the locking order. Moving a line here changes it. Release runs in reverse.
    std::lock_guard<CriticalSection> m_edit;
    std::lock_guard<CriticalSection> m_write;
    std::lock_guard<CriticalSection> m_notifier;
    std::lock_guard<CriticalSection> m_read;
};

// Closes the progress level of an open on every exit.
class ProgressLevel
{
public:
    // Made after progress->start, so that finish closes a level that was opened; a null handler is
    // allowed.
    explicit ProgressLevel(ProgressHandler* progress)
        : m_progress(progress)
    {
    }
    ~ProgressLevel()
    {
        if (m_progress)
            m_progress->finish();
    }
    ProgressLevel(ProgressLevel const&) = delete;
    ProgressLevel& operator=(ProgressLevel const&) = delete;

private:
    ProgressHandler* m_progress;
};

} // namespace

// Passing null goes back to the system time.
void setEditClock(EditClock clock)
{
    s_archiveEditClock.store(clock, std::memory_order_relaxed);
}

Database::Database()
    : m_fanOutClock(&Time::microsecsSinceBoot)
    , m_delayTimer(new QTimer(this))
    , m_longestDelayTimer(new QTimer(this))
{
    // Both timers are children of this object and end in the same autoSave; whichever runs out
    // first triggers it.
    for (QTimer* timer : {m_delayTimer, m_longestDelayTimer}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::CoarseTimer);
        connect(timer, &QTimer::timeout, this, &Database::autoSave);
    }
    m_delayTimer->setObjectName(QStringLiteral("autoSaveDelayTimer"));
    m_longestDelayTimer->setObjectName(QStringLiteral("autoSaveLongestDelayTimer"));
}

Database::~Database() = default;

// Builds the arrays from a table that ends with an entry whose id is NoId; a null table gives a
// database without arrays. It must run before open, which refuses otherwise.
void Database::initialise(DatabaseInitialiser const& description, ArrayInitialiser const* arrays, unsigned int id)
{
    m_arrays.reserve(16);
    for (ArrayInitialiser const* entry = arrays; entry && entry->id != NoId; ++entry) {
        auto array = std::make_unique<Array>(entry->id, (unsigned long)entry->capacity);
        array->setArchiveOptions(this, entry->options, entry->name);
        // The vector is indexed by array id, so id 20 needs 21 places. Ids left out of the table
        // stay null, which findArray treats as not present.
        if (m_arrays.size() <= entry->id)
            m_arrays.resize(std::size_t(entry->id) + 1);
        // An id listed twice is replaced by its later entry and moves to that entry's place. Were
        // the id twice in m_arrayOrder, loops over it would handle the array twice.
        if (m_arrays[entry->id])
            m_arrayOrder.erase(std::remove(m_arrayOrder.begin(), m_arrayOrder.end(), entry->id), m_arrayOrder.end());
        m_arrays[entry->id] = std::move(array);
        m_arrayOrder.push_back(entry->id);
    }
    m_id = id;
    m_name = description.name;
    m_singleFile = description.singleFile;
    m_binary = description.binary;
    m_binarySuffix = description.binarySuffix;
    m_textSuffix = description.textSuffix;
    m_markerFileName = description.markerFileName;
    m_version = description.version;
    m_autoSaveDelay = description.autoSaveDelay;
    // Compared as signed 32-bit values, as the delays are stored.
    qint32 const fourDelays = qint32(quint32(description.autoSaveDelay) * 4u);
    // The longest delay is raised to at least four normal ones: with a delay of 5000, a longest
    // delay of 10000 becomes 20000, while 30000 stays. The product is formed unsigned, where
    // overflow is defined.
    m_autoSaveLongestDelay = std::max(description.autoSaveLongestDelay, fourDelays);
    m_flush = description.flush;
    // A request from another thread reaches the timers through this
    // object's event loop.
    connect(this, &Database::requestAutoSaveTimer, this, &Database::forwardAutoSaveRequest,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    m_initialised = true;
}

// After this, open fails until initialise has run again.
void Database::cleanup()
{
    m_arrays.clear();
    m_arrayOrder.clear();
    m_initialised = false;
}

QUuid Database::getUuid() const
{
    std::lock_guard<CriticalSection> write(m_writeLock);
    return m_uuid;
}

// The id is stored with the database, so changing it counts as an unsaved change.
void Database::mutateUuid(QUuid const& uuid)
{
    std::lock_guard<CriticalSection> write(m_writeLock);
    m_uuid = uuid;
    setDirty();
}

// Commits run on any thread, but a QTimer may only be started from its own, so the request goes
// out as a signal instead of a direct start.
void Database::setDirty()
{
    m_modified = true;
    emit requestAutoSaveTimer();
}

// The signal is connected directly, so this runs on the thread that emitted it and has to find out
// itself whether it may touch the timers.
void Database::forwardAutoSaveRequest()
{
    if (QThread::currentThread() == thread()) {
        startAutoSaveTimer();
        return;
    }
    // A peer's burst of edits asks once per edit. The requests that come
    // before the posted call runs would restart the timers in the same turn
    // of the event loop: the one call stands for them all, and the thread
    // applying the edits does not wake this one for each.
    if (m_autoSaveStartPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(this, HappensBefore::handedOver([this] {
                                  // Lowered before the timers start: a request that comes in
                                  // during the start then posts a new call instead of being lost.
                                  m_autoSaveStartPosted = false;
                                  startAutoSaveTimer();
                              }),
                              Qt::QueuedConnection);
}

void Database::setFanOutClock(std::function<qint64()> microseconds)
{
    // An empty function selects the default clock, as calling an empty std::function in
    // sendSignals would throw.
    m_fanOutClock = microseconds ? std::move(microseconds) : std::function<qint64()>(&Time::microsecsSinceBoot);
}

// open calls this while it already holds the notifier lock, so CriticalSection has to allow the
// same thread to lock it again.
void Database::setNotifier(Notifier const& notifier)
{
    std::lock_guard<CriticalSection> notifierGuard(m_notifierLock);
    m_notifier = notifier;
}

// Replaces whatever was open. On success the metadata read from an existing database is handed
// back in setup; on failure the arrays are left empty and the exception goes on to the caller.
void Database::open(OpenInitialiser& setup)
{
    if (!m_initialised)
        fail(DatabaseNotInitialised, NoId, NoId);
    AllLocks locks(*this);
    // Set before reading, because both ways of opening take the path from the member.
    m_path = setup.path;
    m_metadata = setup.metadata;
    // Reading over loaded objects would collide with their ids.
    emptyContents();
    try {
        if (setup.existing) {
            openExistingDatabase(setup.progress, setup.maxVersion, setup.versions, m_metadata);
            setup.metadata = m_metadata;
        } else {
            openNewDatabase();
        }
    } catch (...) {
        // Part of a database must not pass for all of it: a later save would
        // write the part over the whole.
        emptyContents();
        throw;
    }
    // Reached only after a successful open, so a failed one keeps the previous notifier.
    if (setup.notifier)
        setNotifier(*setup.notifier);
}

// The arrays are emptied but stay configured, so the database can be opened again without another
// initialise.
void Database::close()
{
    AllLocks locks(*this);
    m_path.clear();
    emptyContents();
}

unsigned int Database::getLastUpdateTime() const
{
    QString path;
    {
        std::lock_guard<CriticalSection> write(m_writeLock);
        // A folder database is dated by its marker file, not by the folder or the array files.
        path = m_singleFile ? m_path : QDir(m_path).filePath(m_markerFileName);
    }
    QFileInfo const info(path);
    // Zero stands for a database that is not open or has no file on disk yet.
    if (m_path.isEmpty() || !info.isFile())
        return 0;
    return unsigned(info.lastModified().toSecsSinceEpoch());
}

void Database::emptyContents()
{
    m_uuid = QUuid();
    for (ArrayId id : m_arrayOrder)
        m_arrays[id]->clear();
    // Comes last, so that emptying the arrays does not count as a change to be saved.
    m_modified = false;
}

// The opening functions change the arrays, the id and the path's kind without locking anything
// themselves; they rely on open holding all four locks.
void Database::assertOpenLocks() const
{
    CriticalSection const& readLock = m_readLock;
    CriticalSection const& editLock = m_editLock;
    CriticalSection const& writeLock = m_writeLock;
    CriticalSection const& notifierLock = m_notifierLock;
    G_ASSERT(readLock.ownLock());
    G_ASSERT(editLock.ownLock());
    G_ASSERT(writeLock.ownLock());
    G_ASSERT(notifierLock.ownLock());
}

void Database::openNewDatabase()
{
    assertOpenLocks();
    // A path already in use is refused, since the first save would otherwise write over what is
    // there.
    if (QFileInfo::exists(m_path))
        fail(FileOpenError, NoId, NoId);
    // Nothing is written now: the first save creates the database on disk.
    m_uuid = QUuid::createUuid();
    setDirty();
}

void Database::openExistingDatabase(ProgressHandler* progress, unsigned short maxVersion, Versions& versions,
                                    QByteArray& metadata)
{
    assertOpenLocks();
    QFileInfo const info(m_path);
    if (!info.exists())
        fail(FileOpenError, NoId, NoId);
    if (progress) {
        progress->setText(tr("Open Project"));
        progress->setSubtext(tr("Opening %1...").arg(info.baseName()));
        // One step per array, matching the running count that the two readers report.
        progress->start(m_arrayOrder.size(), 0);
    }
    ProgressLevel const level(progress);
    try {
        if (info.isFile())
            openSingleFile(progress, maxVersion, versions, metadata);
        else if (info.isDir())
            openFolder(progress, maxVersion, versions, metadata);
        else
            fail(FileOpenError, NoId, NoId);
    } catch (version_exception const&) {
        // Version and archive errors reach the caller with their details. Their handlers stand
        // before the one for runtime_error because the first handler that fits wins, and a class
        // derived from runtime_error would be turned into a plain FileOpenError there.
        throw;
    } catch (archive_exception const&) {
        throw;
    } catch (std::runtime_error const&) {
        fail(FileOpenError, NoId, NoId);
    }
}

void Database::openSingleFile(ProgressHandler* progress, unsigned short maxVersion, Versions& versions,
                              QByteArray& metadata)
{
    // Only the part after the last dot counts, and it must equal one of the two configured
    // suffixes exactly.
    QString const suffix = QFileInfo(m_path).suffix();
    bool binary = false;
    if (suffix == m_binarySuffix)
        binary = true;
    else if (suffix != m_textSuffix)
        fail(FileOpenError, NoId, NoId);
    // The file's kind becomes the database's, so that saving in place writes
    // what the suffix promises.
    m_binary = binary;

    // Shared by the binary and the text stream, so that both encodings have the same structure:
    // the database's id, then pairs of array id and array record, ended by NoId.
    auto const readBody = [&](InStream& in) {
        in.readStartTag(_TAG_ArchiveDatabase);
        QUuid uuid;
        in >> uuid;
        if (uuid.isNull())
            fail(FileOpenError, NoId, NoId);
        m_uuid = uuid;
        m_singleFile = true;
        unsigned long read = 0;
        for (;;) {
            quint32 arrayId = NoId;
            in >> arrayId;
            if (arrayId == NoId)
                break;
            // The id comes from the file, so the bound is tested before it is used as an index;
            // gaps in the table are refused as well.
            if (arrayId >= m_arrays.size() || !m_arrays[arrayId])
                throw archive_exception(UnknownArray, NoId, arrayId, NoId);
            if (progress)
                progress->progress(read);
            m_arrays[arrayId]->loadFromStream(in);
            versions[in.version()].insert(arrayId);
            ++read;
        }
        in.readEndTag(_TAG_ArchiveDatabase);
    };
    if (binary) {
        BinaryInStream in(maxVersion);
        in.open(m_path, maxVersion, &metadata);
        readBody(in);
    } else {
        TextInStream in(maxVersion);
        in.open(m_path, maxVersion, &metadata);
        readBody(in);
    }
}

void Database::openFolder(ProgressHandler* progress, unsigned short maxVersion, Versions& versions,
                          QByteArray& metadata)
{
    // A save that was interrupted is completed (or its partial files
    // dropped) first, so that the arrays read come from one save.
    FolderSave::completeInterrupted(m_path);
    QDir const folder(m_path);
    QFile marker(folder.filePath(m_markerFileName));
    // The marker file is what makes a folder a database; a folder without it is not opened.
    if (!QFileInfo(marker).isFile() || !marker.open(QIODevice::ReadOnly))
        fail(FileOpenError, NoId, NoId);
    QDataStream in(&marker);
    QByteArray storedMetadata;
    QUuid uuid;
    in >> storedMetadata >> uuid;
    // A marker that is cut short shows up in the stream's status. Both tests come before anything
    // is stored, so metadata keeps its old value when they fail.
    if (in.status() != QDataStream::Ok || uuid.isNull())
        fail(FileOpenError, NoId, NoId);
    metadata = storedMetadata;
    m_uuid = uuid;
    m_singleFile = false;
    // Goes through the configured arrays in table order, whereas a single file decides by itself
    // which arrays come and in what order.
    for (std::size_t i = 0; i < m_arrayOrder.size(); ++i) {
        if (progress)
            progress->progress(i);
        m_arrays[m_arrayOrder[i]]->loadFromDirectory(folder, maxVersion, versions);
    }
}

// Never returns null: an unknown id throws. The array stays owned by m_arrays, so the pointer is
// valid only until cleanup or a new initialise.
Array* Database::findArray(unsigned int arrayId) const
{
    if (arrayId >= m_arrays.size() || !m_arrays[arrayId])
        fail(ArrayNotPresent, arrayId, NoId);
    return m_arrays[arrayId].get();
}

void Database::getArrayCrcs(std::vector<std::pair<unsigned int, unsigned int>>& out)
{
    std::lock_guard<CriticalSection> edit(m_editLock);
    out.clear();
    for (ArrayId id : m_arrayOrder)
        out.emplace_back(id, m_arrays[id]->getCrc());
}

// Returns the committed object; the calling thread's own pending edits do not show here.
ConstObjectPtr<ObjectBase> Database::get(unsigned int arrayId, unsigned int objId)
{
    std::lock_guard<CriticalSection> read(m_readLock);
    return findArray(arrayId)->getObject(objId);
}

// Looks first among the calling thread's pending edits, then among the committed objects.
ConstObjectPtr<ObjectBase> Database::getFromContext(unsigned int arrayId, unsigned int objId)
{
    // During a notification this thread holds the notifier lock. Waiting for the edit lock now
    // could deadlock with a commit, which holds edit while it waits for notifier.
    if (m_notifierLock.ownLock())
        return get(arrayId, objId);
    {
        std::lock_guard<CriticalSection> edit(m_editLock);
        Array::EditArray const* edits = findArray(arrayId)->findEditArray(currentThreadKey());
        if (edits) {
            auto const it = edits->find(objId);
            // An object this thread has removed reads as an empty handle, although it stays in the
            // array until the commit.
            if (it != edits->end())
                return it->second.isRemovedMarker() ? ConstObjectPtr<ObjectBase>() : it->second;
        }
    }
    // The edit lock is released by now, and get takes the read lock on its own.
    return get(arrayId, objId);
}

// The read lock is held only while the iterator is made and is released on return.
TypedObjectIterator<ObjectBase> Database::getIterator(unsigned int arrayId)
{
    std::lock_guard<CriticalSection> read(m_readLock);
    return TypedObjectIterator<ObjectBase>(findArray(arrayId), false);
}

TypedObjectIterator<ObjectBase> Database::getIteratorFromContext(unsigned int arrayId)
{
    std::lock_guard<CriticalSection> read(m_readLock);
    return TypedObjectIterator<ObjectBase>(findArray(arrayId), true);
}

void Database::createContext()
{
    refuseInNotification(NoId, NoId);
    std::lock_guard<CriticalSection> edit(m_editLock);
    // A thread has at most one context: emplace inserts nothing if the key exists, and a nested
    // start is refused.
    if (!m_contexts.emplace(currentThreadKey(), EditRecordList()).second)
        fail(EditAlreadyStarted, NoId, NoId);
}

bool Database::contextExists() const
{
    // Edits are refused during a notification anyway, and taking the edit lock here would go
    // against the locking order.
    if (m_notifierLock.ownLock())
        return false;
    std::lock_guard<CriticalSection> edit(m_editLock);
    return m_contexts.count(currentThreadKey()) != 0;
}

// Hands out a working copy, so that other threads keep reading the stored object until the commit
// swaps the copy in.
ObjectPtr<ObjectBase> Database::getMod(unsigned int arrayId, unsigned int objId)
{
    refuseInNotification(arrayId, objId);
    std::lock_guard<CriticalSection> edit(m_editLock);
    EditRecordList& records = requireContext(arrayId, objId);
    Array* array = findArray(arrayId);
    quint32 const key = currentThreadKey();
    if (Array::EditArray* edits = array->findEditArray(key)) {
        // A second call returns the copy made by the first, so changes from both calls add up and
        // the list keeps one record for the object.
        auto const it = edits->find(objId);
        if (it != edits->end())
            return it->second.isRemovedMarker() ? ObjectPtr<ObjectBase>() : ObjectPtr<ObjectBase>(it->second);
    }
    PointerBase copy = array->cloneObject(objId);
    if (!copy.holdsObject()) {
        // An empty copy has two causes. If the slot is empty, the caller gets an empty handle; if
        // an object is stored but gave no clone, the class cannot be edited.
        if (array->getObject(objId).holdsObject())
            G_LOGIC_ERROR("A stored object without clone() cannot be edited");
        return ObjectPtr<ObjectBase>();
    }
    EditRecord record;
    record.kind = EditRecord::Changed;
    record.arrayId = arrayId;
    record.objId = objId;
    // The record, the edit array and the returned handle have to refer to the same object: what
    // the caller changes through the handle is what the commit stores.
    record.object = copy;
    records.push_back(record);
    array->createEditArray(key)[objId] = copy;
    return ObjectPtr<ObjectBase>(copy);
}

TypedModObjectIterator<ObjectBase> Database::getModIterator(unsigned int arrayId)
{
    refuseInNotification(arrayId, NoId);
    std::lock_guard<CriticalSection> edit(m_editLock);
    return TypedModObjectIterator<ObjectBase>(findArray(arrayId));
}

void Database::addObject(unsigned int arrayId, unsigned int& objId, ObjectPtr<ObjectBase> const& object)
{
    refuseInNotification(arrayId, NoId);
    std::lock_guard<CriticalSection> edit(m_editLock);
    EditRecordList& records = requireContext(arrayId, NoId);
    Array* array = findArray(arrayId);
    // An empty handle would be committed as an object that is not there.
    if (!object.holdsObject())
        fail(InternalError, arrayId, objId);
    // Works on a local copy, so that the caller's variable changes only once the id is reserved.
    unsigned int id = objId;
    if (!array->checkOrAllocateId(id))
        fail(IdAllocationFailedOnAdd, arrayId, NoId);
    objId = id;
    object.object()->setObjectId(id);
    EditRecord record;
    record.kind = EditRecord::Inserted;
    record.arrayId = arrayId;
    record.objId = id;
    record.object = object;
    // The new object continues the slot's own count. If the slot stands at 4, the commit raises
    // this to 5 before checkInsert sees it.
    record.object.setSequenceNum(array->getObjectSequenceNum(id));
    records.push_back(record);
    array->createEditArray(currentThreadKey())[id] = record.object;
}

// Leaves at most one record per object: the removal is merged with an earlier edit of the same
// object in this context.
void Database::removeObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object)
{
    refuseInNotification(arrayId, NoId);
    if (!object.holdsObject())
        fail(RemovedInvalidObject, arrayId, NoId);
    ObjectId const objId = object->getObjectId();
    std::lock_guard<CriticalSection> edit(m_editLock);
    EditRecordList& records = requireContext(arrayId, objId);
    Array* array = findArray(arrayId);
    Array::EditArray& edits = array->createEditArray(currentThreadKey());
    auto const existing = edits.find(objId);
    if (existing != edits.end()) {
        // Removing twice in one context has no further effect.
        if (existing->second.isRemovedMarker())
            return;
        // The handle must match the state this context works on; one taken at another sequence
        // number is refused.
        if (existing->second.holdsObject() && existing->second.getSequenceNum() != object.getSequenceNum())
            fail(SequenceMismatchOnRemove, arrayId, objId);
    }
    auto const found = records.find(arrayId, objId);
    if (found == records.end()) {
        EditRecord record;
        record.kind = EditRecord::Removed;
        record.arrayId = arrayId;
        record.objId = objId;
        // The commit passes this number to checkRemove, which lets it notice that the object was
        // changed after the handle was taken.
        record.expectedSequence = object.getSequenceNum();
        records.push_back(record);
    } else if (found->kind == EditRecord::Changed) {
        // The pending change is dropped, since only the removal matters now.
        found->kind = EditRecord::Removed;
        found->expectedSequence = object.getSequenceNum();
    } else if (found->kind == EditRecord::Inserted || found->kind == EditRecord::GiveBack ||
               found->kind == EditRecord::Restored) {
        // The object never reaches the array: the commit returns its id.
        // A restored object removed again counts the same, or the commit
        // would bring back what the user removed.
        found->kind = EditRecord::GiveBack;
        found->object = PointerBase();
    }
    // Makes reads through this context treat the object as gone, and a repeated removal end early.
    edits[objId] = PointerBase::removedMarker();
}

// Puts a removed object back under its old id. The id is reserved right here, and cancelContext
// returns it if the edit is given up.
void Database::restoreObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object)
{
    refuseInNotification(arrayId, object.holdsObject() ? object->getObjectId() : NoId);
    if (!object.holdsObject())
        fail(RestoredInvalidObject, arrayId, NoId);
    ObjectId const objId = object->getObjectId();
    std::lock_guard<CriticalSection> edit(m_editLock);
    EditRecordList& records = requireContext(arrayId, objId);
    Array* array = findArray(arrayId);
    quint32 const key = currentThreadKey();
    if (Array::EditArray const* edits = array->findEditArray(key)) {
        // Any pending edit counts, a removal marker included: an object removed in this context
        // cannot be restored before the commit.
        if (edits->count(objId) != 0)
            fail(RestoredObjectHasEdits, arrayId, objId);
    }
    if (array->getObject(objId).holdsObject())
        fail(RestoredObjectExists, arrayId, objId);
    unsigned int id = objId;
    if (!array->checkOrAllocateId(id))
        fail(IdAllocationFailedOnRestore, arrayId, objId);
    array->createEditArray(key)[objId] = object;
    EditRecord record;
    record.kind = EditRecord::Restored;
    record.arrayId = arrayId;
    record.objId = objId;
    record.object = object;
    record.expectedSequence = object.getSequenceNum();
    records.push_back(record);
}

// Swaps in a whole object in place of editing a copy. The caller names the sequence number it last
// saw and is refused if the stored object has moved on.
void Database::replaceObject(unsigned int arrayId, unsigned int objId, unsigned int sequence,
                             ConstObjectPtr<ObjectBase> const& object)
{
    refuseInNotification(arrayId, objId);
    std::lock_guard<CriticalSection> edit(m_editLock);
    EditRecordList& records = requireContext(arrayId, objId);
    Array* array = findArray(arrayId);
    quint32 const key = currentThreadKey();
    if (Array::EditArray const* edits = array->findEditArray(key)) {
        if (edits->count(objId) != 0)
            fail(ReplacedObjectHasEdits, arrayId, objId);
    }
    PointerBase const stored = array->getObject(objId);
    if (!stored.holdsObject() || !object.holdsObject())
        fail(ReplacedInvalidObject, arrayId, objId);
    if (sequence != stored.getSequenceNum())
        fail(SequenceMismatchOnReplace, arrayId, objId);
    // Done after the checks, so a refused object keeps the id it had.
    object.object()->setObjectId(objId);
    EditRecord record;
    record.kind = EditRecord::Changed;
    record.arrayId = arrayId;
    record.objId = objId;
    // The stored object's sequence number is used, not the one the new object came with. With 7
    // stored, the record starts at 7 and the commit raises it to 8.
    record.object = PointerBase(object.sharedObject(), sequence, object.getEditTime());
    records.push_back(record);
    array->createEditArray(key)[objId] = record.object;
}

// Makes the commit depend on an array staying as it is now, without editing it.
void Database::setDependency(unsigned int arrayId)
{
    refuseInNotification(arrayId, NoId);
    std::lock_guard<CriticalSection> edit(m_editLock);
    EditRecordList& records = requireContext(arrayId, NoId);
    EditRecord record;
    record.kind = EditRecord::Dependency;
    record.arrayId = arrayId;
    // For this kind of record objId holds the array's checksum, not an object id;
    // executeRecordList compares it with the checksum at commit time.
    record.objId = findArray(arrayId)->getCrc();
    records.push_back(record);
}

EditRecordList* Database::findRecordList(unsigned int threadKey)
{
    auto const it = m_contexts.find(threadKey);
    return it == m_contexts.end() ? nullptr : &it->second;
}

void Database::destroyRecordList(unsigned int threadKey)
{
    m_contexts.erase(threadKey);
}

// Applies the calling thread's edits as a whole or throws. The context is gone either way, so
// after a failure the caller has to start a new one and repeat its edits.
void Database::commitContext()
{
    std::unique_lock<CriticalSection> edit(m_editLock);
    std::unique_lock<CriticalSection> write(m_writeLock);
    quint32 const key = currentThreadKey();
    auto const context = m_contexts.find(key);
    if (context == m_contexts.end())
        return;
    // An empty context ends without telling the controller or the notifier.
    if (context->second.empty()) {
        m_contexts.erase(context);
        return;
    }
    {
        std::lock_guard<CriticalSection> read(m_readLock);
        unsigned int const editTime = commitEditTime();
        if (m_controller)
            m_controller->beginEdit(editTime);
        // The edit arrays can go now, because the records hold the objects that the commit needs.
        for (ArrayId id : m_arrayOrder)
            m_arrays[id]->destroyEditArray(key);
        bool persisted = false;
        try {
            persisted = executeRecordList(context->second, editTime, false);
        } catch (...) {
            // Closes the edit that beginEdit opened, so the controller does not keep half of it.
            if (m_controller)
                m_controller->cancelEdit();
            m_contexts.erase(key);
            clearPendingSignals();
            throw;
        }
        m_contexts.erase(key);
        if (m_controller)
            m_controller->endEdit();
        // Changes to arrays that are not persisted need no save.
        if (persisted)
            setDirty();
    }
    // Taken while the write lock is held, so that they belong to this commit alone. The read lock
    // is already released: a listener takes read while it holds notifier, and waiting for notifier
    // with read held could deadlock.
    ChangeSets changes = takePendingSignals();
    // Acquired before write and edit are released, so that no later commit can overtake this one
    // and notifications arrive in commit order.
    std::lock_guard<CriticalSection> notifier(m_notifierLock);
    write.unlock();
    edit.unlock();
    sendSignals(changes, "commitContext");
}

void Database::cancelContext()
{
    std::lock_guard<CriticalSection> edit(m_editLock);
    quint32 const key = currentThreadKey();
    auto const context = m_contexts.find(key);
    if (context == m_contexts.end())
        return;
    // Drops the working copies; the stored objects were never touched.
    for (ArrayId id : m_arrayOrder)
        m_arrays[id]->destroyEditArray(key);
    EditRecordList records;
    // The list is moved out first, so the context is already gone when the ids go back.
    records.swap(context->second);
    m_contexts.erase(context);
    try {
        // Restored objects reserved their ids too, so these are returned along with those of
        // inserted ones.
        giveBackIds(records, false);
    } catch (archive_exception const&) {
        fail(InternalError, NoId, NoId);
    }
}

// Works in two passes: the first only checks, apart from ids and sequence numbers, and the second
// applies. A conflict in the last record therefore still leaves the stored objects unchanged.
// Returns whether a persisted array was among those edited.
bool Database::executeRecordList(EditRecordList& list, unsigned int editTime, bool remote)
{
    bool allPassed = true;
    for (auto record = list.begin(); record != list.end();) {
        Array* array = findArray(record->arrayId);
        // A record with an edit time of its own is forced: the checks are told so, and swap,
        // insert and remove use that time in place of the commit's.
        bool const forced = record->editTime != 0;
        bool passed = false;
        switch (record->kind) {
        case EditRecord::Changed:
            // A local record carries the number it was based on and is raised by one here: 7
            // becomes 8. A remote record is checked with the number it came with.
            if (!remote)
                record->object.setSequenceNum(record->object.getSequenceNum() + 1);
            passed = array->checkSwap(record->objId, record->object.getSequenceNum(), forced);
            break;
        case EditRecord::Inserted:
            if (remote) {
                // A local insert reserved its id in addObject; a remote one has to do it here.
                unsigned int id = record->objId;
                array->checkOrAllocateId(id);
            } else {
                record->object.setSequenceNum(record->object.getSequenceNum() + 1);
            }
            passed = array->checkInsert(record->objId, record->object.getSequenceNum(), forced);
            break;
        case EditRecord::Removed:
            passed = array->checkRemove(record->objId, record->expectedSequence, forced);
            break;
        case EditRecord::Dependency:
            // All checks run before anything is applied, so the commit's own edits cannot break
            // its own dependency.
            if (array->getCrc() != record->objId)
                allPassed = false;
            record = list.erase(record);
            continue;
        case EditRecord::GiveBack:
            // The id goes back whatever the other checks say. Erasing the record keeps giveBackIds
            // from returning it a second time if the commit fails.
            array->recoverId(record->objId);
            record = list.erase(record);
            continue;
        case EditRecord::Restored:
            passed = array->checkRestore(record->objId, record->expectedSequence);
            break;
        default:
            fail(InternalError, record->arrayId, record->objId);
        }
        // The loop goes on after a failed check, so that the remaining GiveBack records are still
        // settled.
        if (!passed)
            allPassed = false;
        ++record;
    }
    if (!allPassed) {
        // For a remote list only ids of inserted objects go back, as the loop above reserved no
        // others; a local list also returns those of restored objects.
        giveBackIds(list, remote);
        fail(CommitFailure, NoId, NoId);
    }

    bool persisted = false;
    for (EditRecord& record : list) {
        Array* array = findArray(record.arrayId);
        bool const forced = record.editTime != 0;
        unsigned int const time = forced ? record.editTime : editTime;
        try {
            switch (record.kind) {
            case EditRecord::Changed:
                array->swap(record.objId, record.object, time, forced);
                break;
            case EditRecord::Inserted:
                array->insert(record.objId, record.object, time, forced);
                break;
            case EditRecord::Removed:
                array->remove(record.objId, record.expectedSequence, time, forced, &record.object);
                break;
            case EditRecord::Restored:
                array->restore(record.objId, record.object, editTime);
                break;
            default:
                fail(InternalError, record.arrayId, record.objId);
            }
        } catch (archive_exception const& error) {
            // Earlier records are already in place and there is no undo here, so the error is
            // logged and the rest is still applied.
            std::string const text = std::string(error.what()) + " - unable to handle archive exception when applying edits";
            _gDebugPrint("%s\n", text.c_str());
        }
        if (array->isPersisted())
            persisted = true;
    }
    return persisted;
}

// Applies a peer's edit with the locks and the notification order of commitContext, but without a
// context. A rejected list is reported by returning false; an empty one counts as applied.
bool Database::handleRemoteEdit(EditRecordList& list, unsigned int editTime)
{
    if (list.empty())
        return true;
    bool applied = true;
    std::unique_lock<CriticalSection> edit(m_editLock);
    std::unique_lock<CriticalSection> write(m_writeLock);
    {
        std::lock_guard<CriticalSection> read(m_readLock);
        // Covers only the execution; the controller is back in place before any listener runs.
        DetachedController detached(m_controller);
        try {
            if (executeRecordList(list, editTime, true))
                setDirty();
        } catch (archive_exception const&) {
            // Nothing that was collected for the rejected list may reach the listeners or be left
            // over for the next commit.
            clearPendingSignals();
            applied = false;
        }
    }
    ChangeSets changes = takePendingSignals();
    std::lock_guard<CriticalSection> notifier(m_notifierLock);
    write.unlock();
    edit.unlock();
    sendSignals(changes, "handleRemoteEdit");
    return applied;
}

// Follows an id that a peer reserved or returned. With the controller detached, the change is not
// announced back.
void Database::handleRemoteIdAllocation(bool allocate, unsigned int arrayId, unsigned int objId)
{
    std::lock_guard<CriticalSection> edit(m_editLock);
    DetachedController detached(m_controller);
    Array* array = findArray(arrayId);
    if (allocate) {
        unsigned int id = objId;
        array->checkOrAllocateId(id);
    } else {
        array->recoverId(objId);
    }
}

void Database::setController(Controller* controller)
{
    std::lock_guard<CriticalSection> write(m_writeLock);
    m_controller = controller;
}

void Database::notifyAllocateId(ArrayId arrayId, ObjectId objId)
{
    if (m_controller)
        m_controller->allocateId(arrayId, objId);
}

void Database::notifyRecoverId(ArrayId arrayId, ObjectId objId)
{
    if (m_controller)
        m_controller->recoverId(arrayId, objId);
}

void Database::notifyObjectChanged(ArrayId arrayId, PointerBase& object)
{
    if (m_controller)
        m_controller->objectChanged(arrayId, object);
}

void Database::notifyObjectInserted(ArrayId arrayId, PointerBase& object)
{
    if (m_controller)
        m_controller->objectInserted(arrayId, object);
}

void Database::notifyObjectRemoved(ArrayId arrayId, ObjectId objId, unsigned int sequence)
{
    if (m_controller)
        m_controller->objectRemoved(arrayId, objId, sequence);
}

// The exception takes the object id before the array id, the reverse of this function's own order.
void Database::fail(int code, unsigned int arrayId, unsigned int objId) const
{
    throw archive_exception(Error(code), objId, arrayId, m_id);
}

// A listener runs with the notifier lock held by its thread, which is how this call recognises it.
// Going on to wait for the edit lock could deadlock with a commit that waits for the notifier
// lock.
void Database::refuseInNotification(unsigned int arrayId, unsigned int objId) const
{
    if (m_notifierLock.ownLock())
        fail(EditInNotification, arrayId, objId);
}

// Reads m_contexts without locking, so the caller must hold the edit lock, and keep it for as long
// as it uses the list.
EditRecordList& Database::requireContext(unsigned int arrayId, unsigned int objId)
{
    EditRecordList* records = findRecordList(currentThreadKey());
    if (!records)
        fail(EditNotStarted, arrayId, objId);
    return *records;
}

void Database::clearPendingSignals()
{
    for (ArrayId id : m_arrayOrder)
        m_arrays[id]->clearPendingSignals();
}

// Entry i belongs to the array at place i of m_arrayOrder; sendSignals depends on the same order.
Database::ChangeSets Database::takePendingSignals()
{
    ChangeSets changes(m_arrayOrder.size());
    for (std::size_t i = 0; i < m_arrayOrder.size(); ++i)
        m_arrays[m_arrayOrder[i]]->takePendingSignals(changes[i]);
    return changes;
}

// Must run with the notifier lock held. The arrays' signals come first and the database's edited
// call once at the end, so its receiver finds the single changes already reported.
void Database::sendSignals(ChangeSets& changes, char const* operation)
{
    qint64 const start = m_fanOutClock();
    for (std::size_t i = 0; i < m_arrayOrder.size() && i < changes.size(); ++i)
        m_arrays[m_arrayOrder[i]]->sendPendingSignals(changes[i]);
    if (m_notifier.edited)
        m_notifier.edited(m_id);
    // The time includes the listeners' own work: 6000 microseconds print the warning.
    qint64 const took = m_fanOutClock() - start;
    if (took > kFanOutWarningMicroseconds)
        _gDebugPrint("WARNING - Database::%s() transponders took %lldus\n", operation, (long long)took);
}

// Returns ids that were reserved for objects which now do not reach their array. Changed and
// Removed records are passed over, since their stored objects still use the ids.
void Database::giveBackIds(EditRecordList const& list, bool insertedOnly)
{
    for (EditRecord const& record : list) {
        bool const returns = record.kind == EditRecord::Inserted || record.kind == EditRecord::GiveBack ||
                             (!insertedOnly && record.kind == EditRecord::Restored);
        if (returns)
            findArray(record.arrayId)->recoverId(record.objId);
    }
}

} // namespace Archive
