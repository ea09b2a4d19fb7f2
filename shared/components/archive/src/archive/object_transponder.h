#pragma once

#include "archive_types.h"
#include "object_change_signal.h"

#include <gorvik_core/transponder.h>

#include <QObject>

namespace Archive {

// Watches one object of one array: after every commit or remote edit that
// changed it, emits objectChanged and then calls the callback when set. Runs
// in the committing thread with the database's notifier lock held, so it may
// read but not edit. Its database and array must outlive it.
class ObjectTransponder : public QObject, public Transponder
{
    Q_OBJECT

public:
    using Callback = void (*)(void* userData, ObjectChangeSignal const& signal);

    // dbId 0 is resolved to the current database now; error 3 or 8 when the
    // database or the array does not exist.
    ObjectTransponder(unsigned int arrayId, unsigned int objId, unsigned int dbId);
    ~ObjectTransponder() override;

    void test(Transponder::Signal const& signal) override;

    DatabaseId getDbId() const { return m_dbId; }
    ArrayId getArrayId() const { return m_arrayId; }
    ObjectId getObjId() const { return m_objId; }

    // Set by the owner after construction.
    Callback callback = nullptr;
    void* userData = nullptr;

signals:
    void objectChanged(Archive::ObjectChangeSignal const& signal);

private:
    DatabaseId m_dbId;
    ArrayId m_arrayId;
    ObjectId m_objId;
};

} // namespace Archive
