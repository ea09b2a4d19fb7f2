/*
 * Connects a watcher to its array's list under the object's id, and passes matching change signals
 * on to the Qt signal and the callback.
 */
#include "object_transponder.h"
#include "archive_array.h"
#include "archive_database.h"
#include "database_registry.h"

#include <gorvik_core/transponder_list.h>

namespace Archive {

namespace {

void registerObjectChangeSignalType()
{
    // The static local makes the registration run once, however many watchers are created.
    static int const type = qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
    Q_UNUSED(type);
}

} // namespace

ObjectTransponder::ObjectTransponder(unsigned int arrayId, unsigned int objId, unsigned int dbId)
    : m_dbId(dbId == CurrentDatabase ? getCurrentDatabase() : dbId)
    , m_arrayId(arrayId)
    , m_objId(objId)
{
    registerObjectChangeSignalType();
    // Keyed by the object: a commit calls the watchers of the objects it
    // changed, not every watcher of the array.
    TransponderList& watchers = getDb(m_dbId)->findArray(arrayId)->objectWatchers();
    Transponder::connect(watchers);
    watchers.setKey(*this, objId);
}

ObjectTransponder::~ObjectTransponder()
{
    // Done here, while the object is still whole, so the list cannot call test() on a partly
    // destroyed watcher.
    Transponder::disconnect();
}

void ObjectTransponder::test(Transponder::Signal const& signal)
{
    auto const* change = dynamic_cast<ObjectChangeSignal const*>(&signal);
    // Signals of another type give null in the cast and are ignored.
    if (!change || change->objectId != m_objId)
        return;
    emit objectChanged(*change);
    if (callback)
        callback(userData, *change);
}

} // namespace Archive
