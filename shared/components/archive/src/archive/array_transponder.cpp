/*
 * Turns the change signals of one array's watcher list into a Qt signal and an optional plain
 * callback, from construction until destruction.
 */
#include "array_transponder.h"
#include "archive_array.h"
#include "archive_database.h"
#include "database_registry.h"

namespace Archive {

namespace {

void registerArrayChangeSignalType()
{
    // The static registers the type once, on first use; queued connections need it to copy their
    // argument.
    static int const type = qRegisterMetaType<Archive::ArrayChangeSignal>("Archive::ArrayChangeSignal");
    Q_UNUSED(type);
}

} // namespace

ArrayTransponder::ArrayTransponder(unsigned int arrayId, unsigned int dbId)
    : m_dbId(dbId == CurrentDatabase ? getCurrentDatabase() : dbId)
    , m_arrayId(arrayId)
{
    registerArrayChangeSignalType();
    // Looks up m_dbId, since the dbId argument may still be 0.
    Transponder::connect(getDb(m_dbId)->findArray(arrayId)->arrayWatchers());
}

ArrayTransponder::~ArrayTransponder()
{
    Transponder::disconnect();
}

void ArrayTransponder::test(Transponder::Signal const& signal)
{
    auto const* change = dynamic_cast<ArrayChangeSignal const*>(&signal);
    if (!change)
        return;
    emit arrayChanged(*change);
    if (callback)
        callback(userData, *change);
}

} // namespace Archive
