#pragma once

#include "archive_types.h"

namespace Archive {

class Controller;
class PointerBase;

// One object database. Its arrays report every allocated id and applied
// change through the notify functions, which forward to the installed
// controller (the replication layer) and do nothing without one.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(Database const&) = delete;
    Database& operator=(Database const&) = delete;

    DatabaseId getId() const { return m_id; }

    Controller* getController() const { return m_controller; }
    // Null removes the controller; the database does not own it.
    void setController(Controller* controller);

    void notifyAllocateId(ArrayId arrayId, ObjectId objId);
    void notifyRecoverId(ArrayId arrayId, ObjectId objId);
    void notifyObjectChanged(ArrayId arrayId, PointerBase& object);
    void notifyObjectInserted(ArrayId arrayId, PointerBase& object);
    void notifyObjectRemoved(ArrayId arrayId, ObjectId objId, unsigned int sequence);

private:
    DatabaseId m_id = NoId;
    Controller* m_controller = nullptr;
};

} // namespace Archive
