/*
 * Forwards reads and edits by id or tag to the database that the id selects, and gives array
 * lookups the lock they need. The tag overloads unpack the tag and call the id overloads. The
 * plain find functions hold the database's read lock during the lookup; the Edit variants hold the
 * edit lock, or fall back to the plain ones inside a change notification.
 */
#include "object_access.h"
#include "archive_array.h"
#include "archive_database.h"
#include "database_registry.h"

#include <mutex>

namespace Archive {

namespace {

// Inside a change notification the edit lock may be held by a commit that
// waits for the notification to end: readers there see committed objects,
// as getFromContext does, instead of waiting for that lock.
bool seesCommittedOnly(Array const* array)
{
    return array->getDatabase()->notifierLock().ownLock();
}

} // namespace

ConstObjectPtr<ObjectBase> get(unsigned int arrayId, unsigned int objId, unsigned int dbId)
{
    // The database is looked up anew on each call, so with id 0 two calls reach different
    // databases when the current one changes in between.
    return getDb(dbId)->get(arrayId, objId);
}

ConstObjectPtr<ObjectBase> get(ObjectTag const& tag)
{
    // The order differs from the ObjectTag constructor, which takes the database id first. All
    // three are plain integers, so the compiler would not catch a swap.
    return get(tag.getArrayId(), tag.getObjId(), tag.getDbId());
}

ConstObjectPtr<ObjectBase> getFromContext(unsigned int arrayId, unsigned int objId, unsigned int dbId)
{
    return getDb(dbId)->getFromContext(arrayId, objId);
}

ConstObjectPtr<ObjectBase> getFromContext(ObjectTag const& tag)
{
    return getFromContext(tag.getArrayId(), tag.getObjId(), tag.getDbId());
}

TypedObjectIterator<ObjectBase> getIterator(unsigned int arrayId, unsigned int dbId)
{
    return getDb(dbId)->getIterator(arrayId);
}

TypedObjectIterator<ObjectBase> getIteratorFromContext(unsigned int arrayId, unsigned int dbId)
{
    return getDb(dbId)->getIteratorFromContext(arrayId);
}

ObjectPtr<ObjectBase> getMod(unsigned int arrayId, unsigned int objId, unsigned int dbId)
{
    return getDb(dbId)->getMod(arrayId, objId);
}

ObjectPtr<ObjectBase> getMod(ObjectTag const& tag)
{
    return getMod(tag.getArrayId(), tag.getObjId(), tag.getDbId());
}

TypedModObjectIterator<ObjectBase> getModIterator(unsigned int arrayId, unsigned int dbId)
{
    return getDb(dbId)->getModIterator(arrayId);
}

void addObject(unsigned int arrayId, unsigned int& objId, ObjectPtr<ObjectBase> const& object, unsigned int dbId)
{
    // objId is passed on by reference, so an id the database writes to it reaches the caller.
    getDb(dbId)->addObject(arrayId, objId, object);
}

void removeObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object, unsigned int dbId)
{
    getDb(dbId)->removeObject(arrayId, object);
}

void restoreObject(unsigned int arrayId, ConstObjectPtr<ObjectBase> const& object, unsigned int dbId)
{
    getDb(dbId)->restoreObject(arrayId, object);
}

void replaceObject(unsigned int arrayId, unsigned int objId, unsigned int sequence,
                   ConstObjectPtr<ObjectBase> const& object, unsigned int dbId)
{
    getDb(dbId)->replaceObject(arrayId, objId, sequence, object);
}

void setDependency(unsigned int arrayId, unsigned int dbId)
{
    getDb(dbId)->setDependency(arrayId);
}

PointerBase find(Array const* array, unsigned int id)
{
    if (id == NoId)
        return PointerBase();
    std::lock_guard<CriticalSection> read(array->getDatabase()->readLock());
    // The returned handle is built before the guard releases the lock and shares ownership, so the
    // object stays alive for the caller afterwards.
    return array->getObject(id);
}

PointerBase findNext(Array const* array, unsigned int id)
{
    // Unlike in find, NoId is not caught here but passed on to the array.
    std::lock_guard<CriticalSection> read(array->getDatabase()->readLock());
    return array->findNext(id);
}

PointerBase findBack(Array const* array, unsigned int id)
{
    std::lock_guard<CriticalSection> read(array->getDatabase()->readLock());
    return array->findBack(id);
}

PointerBase findEdit(Array* array, unsigned int id)
{
    // Tested before the edit lock is requested: waiting for it here would deadlock with a commit
    // that waits for this notification.
    if (seesCommittedOnly(array))
        return find(static_cast<Array const*>(array), id);
    std::lock_guard<CriticalSection> edit(array->getDatabase()->editLock());
    return array->findEdit(id);
}

PointerBase findNextEdit(Array* array, unsigned int id)
{
    if (seesCommittedOnly(array))
        return findNext(static_cast<Array const*>(array), id);
    std::lock_guard<CriticalSection> edit(array->getDatabase()->editLock());
    return array->findNextEdit(id);
}

PointerBase findBackEdit(Array* array, unsigned int id)
{
    if (seesCommittedOnly(array))
        return findBack(static_cast<Array const*>(array), id);
    std::lock_guard<CriticalSection> edit(array->getDatabase()->editLock());
    return array->findBackEdit(id);
}

PointerBase iteratorGetMod(Array* array, unsigned int id)
{
    // Goes through the database's getMod by ids instead of the array, so an iterator edits under
    // the same rules as a direct call.
    return getMod(array->getId(), id, array->getDatabaseId());
}

} // namespace Archive
