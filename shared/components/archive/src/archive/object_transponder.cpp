#include "object_transponder.h"
#include "archive_array.h"
#include "archive_database.h"
#include "database_registry.h"

namespace Archive {

namespace {

void registerObjectChangeSignalType()
{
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
    Transponder::connect(getDb(m_dbId)->findArray(arrayId)->objectWatchers());
}

ObjectTransponder::~ObjectTransponder()
{
    Transponder::disconnect();
}

void ObjectTransponder::test(Transponder::Signal const& signal)
{
    auto const* change = dynamic_cast<ObjectChangeSignal const*>(&signal);
    if (!change || change->objectId != m_objId)
        return;
    emit objectChanged(*change);
    if (callback)
        callback(userData, *change);
}

} // namespace Archive
