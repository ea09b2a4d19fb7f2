#include "database_registry.h"
#include "save_failure.h"
#include "archive_array.h"
#include "archive_database.h"
#include "archive_error.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace Archive {

namespace {

std::map<DatabaseId, std::unique_ptr<Database>>& dbMap()
{
    static std::map<DatabaseId, std::unique_ptr<Database>> map;
    return map;
}

std::atomic<DatabaseId> s_currentId{NoId};

DatabaseId resolve(unsigned int id)
{
    return id == CurrentDatabase ? s_currentId.load() : id;
}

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
    DatabaseId const resolved = resolve(id);
    auto const it = dbMap().find(resolved);
    if (it == dbMap().end())
        throw archive_exception(DatabaseNotPresent, NoId, NoId, resolved);
    return it->second.get();
}

DatabaseId getCurrentDatabase()
{
    return s_currentId;
}

void setCurrentDatabase(unsigned int id)
{
    if (id != NoId && dbMap().count(id) == 0)
        throw archive_exception(DatabaseNotPresent, NoId, NoId, id);
    s_currentId = id;
}

DatabaseId initialiseDatabase(DatabaseInitialiser const& description, ArrayInitialiser const* arrays, unsigned int id)
{
    auto& map = dbMap();
    if (id == NoId) {
        id = 1;
        while (map.count(id) != 0)
            ++id;
    } else if (map.count(id) != 0) {
        throw archive_exception(DatabaseAlreadyPresent, NoId, NoId, id);
    }
    auto database = std::make_unique<Database>();
    database->initialise(description, arrays, id);
    map.emplace(id, std::move(database));
    if (s_currentId == NoId)
        s_currentId = id;
    return id;
}

void cleanupDatabase(unsigned int id)
{
    DatabaseId const resolved = resolve(id);
    Database* db = getDb(resolved);
    db->cleanup();
    dbMap().erase(resolved);
    if (s_currentId == resolved)
        s_currentId = NoId;
}

QUuid getDatabaseUniqueId(unsigned int dbId)
{
    return getDb(dbId)->getUuid();
}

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
    std::lock_guard<CriticalSection> read(db->readLock());
    Array const* array = arrayOrNull(arrayId, dbId);
    return array ? array->getObjectCount() : 0;
}

} // namespace Archive
