#pragma once

#include "archive_types.h"
#include "save_formats.h"

#include <QString>
#include <QUuid>

// The process-wide registry of databases and the current database. Any
// thread may call it. Its table is guarded by a reader-writer lock of its
// own, held only while the table is looked up or changed and never while a
// database is initialised, cleaned up or destroyed: nothing else is locked
// under it, so it comes after every other lock, and no callback runs under
// it. A database is in the table (and found) from the end of its
// initialisation until its cleanup begins; a pointer that getDb returns
// stays valid only until the cleanup, so a thread that keeps one must be
// told to let go before (replication retires the database's controller
// first). Every function that takes a database id reads 0 as the current
// database.
namespace Archive {

class Array;
class Database;
struct ArrayInitialiser;
struct DatabaseInitialiser;
struct OpenInitialiser;

// Error 3 when no database is registered under the id.
Database* getDb(unsigned int id);
// 0xFFFFFFFF when none.
DatabaseId getCurrentDatabase();
// 0xFFFFFFFF means none; any other id must be registered (error 3).
void setCurrentDatabase(unsigned int id);
// id 0xFFFFFFFF takes the smallest free id from 1; an id in use is error 2.
// The first database while none is current becomes current. Returns the id.
DatabaseId initialiseDatabase(DatabaseInitialiser const& description, ArrayInitialiser const* arrays,
                              unsigned int id);
// Cleans up and destroys the database; the current id becomes none if it was current.
void cleanupDatabase(unsigned int id);

QUuid getDatabaseUniqueId(unsigned int dbId);
bool isDatabaseOpen(unsigned int dbId);
void mutateDatabaseUniqueId(QUuid const& uuid, unsigned int dbId);
bool isDatabaseModified(unsigned int dbId);

// Database::open, close and getLastUpdateTime of a registered database (error 3 for another id).
void openDatabase(OpenInitialiser& setup, unsigned int dbId);
void closeDatabase(unsigned int dbId);
unsigned int getDatabaseLastUpdateTime(unsigned int dbId);

// Database::update, saveAs, saveCopy and package of a registered database
// (error 3 for another id).
bool updateDatabase(unsigned int dbId, bool force);
void saveDatabaseAs(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                    QUuid const* uuid, unsigned int dbId);
QUuid saveDatabaseCopy(QString const& path, unsigned short version, DiskFormat diskFormat,
                       ArchiveFormat archiveFormat, QUuid const* uuid, unsigned int dbId);
bool packageDatabase(QString const& path, unsigned short version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                     unsigned int dbId);

// Null, an empty name or 0 when the database or the array does not exist.
Array* getArray(unsigned int arrayId, unsigned int dbId);
QString getArrayName(unsigned int arrayId, unsigned int dbId);
unsigned long getArrayCapacity(unsigned int arrayId, unsigned int dbId);
int getArrayObjectCount(unsigned int arrayId, unsigned int dbId);

} // namespace Archive
