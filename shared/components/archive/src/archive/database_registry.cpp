/*
 * Keeps a process-wide table from id to owned database, plus one atomic current id, and routes
 * free functions to the database that an id names. A database passes through three states: a null
 * entry that only holds its id, a filled entry that lookups accept, and no entry once cleanup has
 * taken it out. Most functions go through getDb, which drops the table lock before returning its
 * raw pointer, so the database's own work runs outside that lock. The array queries turn a missing
 * database into null, an empty name or 0 instead of an exception.
 */
#include "database_registry.h"
#include "save_failure.h"
#include "archive_array.h"
#include "archive_database.h"
#include "archive_error.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace Archive {

namespace {

// A null entry reserves its id while its database is being initialised.
using DatabaseTable = std::map<DatabaseId, std::unique_ptr<Database>>;

DatabaseTable& dbMap()
{
    // A function-local static is built on first use, so code that runs during static
    // initialisation can already reach the table.
    static DatabaseTable map;
    return map;
}

// Guards dbMap() and the changes of the current id that go with it.
std::shared_mutex& tableLock()
{
    static std::shared_mutex lock;
    return lock;
}

bool isRegistered(DatabaseTable const& map, DatabaseId id)
{
    auto const it = map.find(id);
    return it != map.end() && it->second;
}

// Atomic because resolve and getCurrentDatabase read it without the table lock; the writes below
// are made with that lock held.
std::atomic<DatabaseId> s_currentId{NoId};

DatabaseId resolve(unsigned int id)
{
    return id == CurrentDatabase ? s_currentId.load() : id;
}

// Turns the exception for an unknown database into null. The read lock covers only the search, so
// the returned pointer outlives it and is not protected by it.
Array* arrayOrNull(unsigned int arrayId, unsigned int dbId)
{
    try {
        Database* db = getDb(dbId);
        std::lock_guard<CriticalSection> read(db->readLock());
        return db->findArray(arrayId);
    } catch (archive_exception const&) {
        return nullptr;
    }
}

} // namespace

Database* getDb(unsigned int id)
{
    // Resolved once, so the lookup and the error report name the same id even if another thread
    // changes the current database. With none current, 0 becomes NoId, which is never a key of the
    // table, and the call throws.
    DatabaseId const resolved = resolve(id);
    {
        std::shared_lock<std::shared_mutex> table(tableLock());
        auto const it = dbMap().find(resolved);
        // A reserved id has an entry with a null pointer and is reported as not present until its
        // database is ready.
        if (it != dbMap().end() && it->second)
            return it->second.get();
    }
    throw archive_exception(DatabaseNotPresent, NoId, NoId, resolved);
}

DatabaseId getCurrentDatabase()
{
    return s_currentId;
}

void setCurrentDatabase(unsigned int id)
{
    {
        // Shared access is enough to store the atomic id. It also keeps cleanupDatabase, which
        // needs exclusive access, from removing the database between the check and the store, so
        // the current id is not left naming a database just removed.
        std::shared_lock<std::shared_mutex> table(tableLock());
        if (id == NoId || isRegistered(dbMap(), id)) {
            s_currentId = id;
            return;
        }
    }
    throw archive_exception(DatabaseNotPresent, NoId, NoId, id);
}

DatabaseId initialiseDatabase(DatabaseInitialiser const& description, ArrayInitialiser const* arrays, unsigned int id)
{
    {
        // The id is reserved, so that a database initialised meanwhile on
        // another thread takes another one.
        std::unique_lock<std::shared_mutex> table(tableLock());
        auto& map = dbMap();
        // Reserved ids count as taken too: with 1, 2 and 4 in the table the search stops at 3,
        // even if 2 is still being initialised.
        if (id == NoId) {
            id = 1;
            while (map.count(id) != 0)
                ++id;
        } else if (map.count(id) != 0) {
            throw archive_exception(DatabaseAlreadyPresent, NoId, NoId, id);
        }
        map.emplace(id, nullptr);
    }
    auto database = std::make_unique<Database>();
    // Runs without the table lock, so other databases stay reachable meanwhile. On failure the
    // reservation is erased before the exception goes on, which frees the id for another attempt.
    try {
        database->initialise(description, arrays, id);
    } catch (...) {
        std::unique_lock<std::shared_mutex> table(tableLock());
        dbMap().erase(id);
        throw;
    }
    std::unique_lock<std::shared_mutex> table(tableLock());
    // Fills the reserved entry, and from here getDb finds the database. The current id is set
    // under the same exclusive lock, so of two first databases finishing together only one becomes
    // current.
    dbMap()[id] = std::move(database);
    if (s_currentId == NoId)
        s_currentId = id;
    return id;
}

void cleanupDatabase(unsigned int id)
{
    DatabaseId const resolved = resolve(id);
    // Declared outside the locked block so that ownership survives it and the destructor runs
    // after the lock is released.
    std::unique_ptr<Database> gone;
    {
        std::unique_lock<std::shared_mutex> table(tableLock());
        auto const it = dbMap().find(resolved);
        if (it == dbMap().end() || !it->second)
            throw archive_exception(DatabaseNotPresent, NoId, NoId, resolved);
        // Out of the table first: no thread finds it while it is emptied.
        gone = std::move(it->second);
        dbMap().erase(it);
        if (s_currentId == resolved)
            s_currentId = NoId;
    }
    // Emptied and destroyed after the lock is let go: the objects' and
    // arrays' destructors may call back.
    gone->cleanup();
}

QUuid getDatabaseUniqueId(unsigned int dbId)
{
    return getDb(dbId)->getUuid();
}

// Openness is judged by the unique id alone: a null id means not open.
bool isDatabaseOpen(unsigned int dbId)
{
    return !getDb(dbId)->getUuid().isNull();
}

void mutateDatabaseUniqueId(QUuid const& uuid, unsigned int dbId)
{
    getDb(dbId)->mutateUuid(uuid);
}

bool isDatabaseModified(unsigned int dbId)
{
    return getDb(dbId)->isModified();
}

void openDatabase(OpenInitialiser& setup, unsigned int dbId)
{
    getDb(dbId)->open(setup);
}

void closeDatabase(unsigned int dbId)
{
    getDb(dbId)->close();
}

unsigned int getDatabaseLastUpdateTime(unsigned int dbId)
{
    return getDb(dbId)->getLastUpdateTime();
}

bool updateDatabase(unsigned int dbId, bool force)
{
    return getDb(dbId)->update(force);
}

QString getDatabaseLastSaveFailure(unsigned int dbId)
{
    return getDb(dbId)->lastSaveFailure();
}

void saveDatabaseAs(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                    QUuid const* uuid, unsigned int dbId)
{
    getDb(dbId)->saveAs(path, version, diskFormat, archiveFormat, uuid);
}

QUuid saveDatabaseCopy(QString const& path, unsigned short version, DiskFormat diskFormat,
                       ArchiveFormat archiveFormat, QUuid const* uuid, unsigned int dbId)
{
    return getDb(dbId)->saveCopy(path, version, diskFormat, archiveFormat, uuid);
}

bool packageDatabase(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                     unsigned int dbId)
{
    return getDb(dbId)->package(path, version, diskFormat, archiveFormat);
}

Array* getArray(unsigned int arrayId, unsigned int dbId)
{
    return arrayOrNull(arrayId, dbId);
}

QString getArrayName(unsigned int arrayId, unsigned int dbId)
{
    Array const* array = arrayOrNull(arrayId, dbId);
    return array ? array->getName() : QString();
}

unsigned long getArrayCapacity(unsigned int arrayId, unsigned int dbId)
{
    Array const* array = arrayOrNull(arrayId, dbId);
    return array ? array->getCapacity() : 0;
}

int getArrayObjectCount(unsigned int arrayId, unsigned int dbId)
{
    Database* db = nullptr;
    try {
        db = getDb(dbId);
    } catch (archive_exception const&) {
        return 0;
    }
    // Held across both the lookup and the count, so they see the same state. arrayOrNull takes
    // this lock again on the same thread, so the lock has to be recursive.
    std::lock_guard<CriticalSection> read(db->readLock());
    Array const* array = arrayOrNull(arrayId, dbId);
    return array ? array->getObjectCount() : 0;
}

} // namespace Archive
