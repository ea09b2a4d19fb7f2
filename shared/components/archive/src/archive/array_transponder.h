#pragma once

#include "archive_types.h"
#include "array_change_signal.h"

#include <gorvik_core/transponder.h>

#include <QObject>

namespace Archive {

// Watches one array: after every commit or remote edit that changed it,
// emits arrayChanged with all of the array's changes and then calls the
// callback when set. Runs like ObjectTransponder, after the array's object
// transponders. Its database and array must outlive it.
class ArrayTransponder : public QObject, public Transponder
{
    Q_OBJECT

public:
    using Callback = void (*)(void* userData, ArrayChangeSignal const& signal);

    // dbId 0 is resolved to the current database now; error 3 or 8 when the
    // database or the array does not exist.
    ArrayTransponder(unsigned int arrayId, unsigned int dbId);
    ~ArrayTransponder() override;

    void test(Transponder::Signal const& signal) override;

    DatabaseId getDbId() const { return m_dbId; }
    ArrayId getArrayId() const { return m_arrayId; }

    Callback callback = nullptr;
    void* userData = nullptr;

signals:
    void arrayChanged(Archive::ArrayChangeSignal const& signal);

private:
    DatabaseId m_dbId;
    ArrayId m_arrayId;
};

} // namespace Archive
