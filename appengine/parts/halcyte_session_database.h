#pragma once

#include <QFuture>

// The database of a remote processor session. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class HalcyteSessionDatabase
{
public:
    virtual ~HalcyteSessionDatabase() = default;

    virtual void enableRemoteSync() = 0;
    virtual void disableRemoteSync() = 0;
    virtual QFuture<int> pullRemoteData() = 0;
};
