#include "archive_database.h"
#include "controller.h"

namespace Archive {

Database::~Database() = default;

void Database::setController(Controller* controller)
{
    m_controller = controller;
}

void Database::notifyAllocateId(ArrayId arrayId, ObjectId objId)
{
    if (m_controller)
        m_controller->allocateId(arrayId, objId);
}

void Database::notifyRecoverId(ArrayId arrayId, ObjectId objId)
{
    if (m_controller)
        m_controller->recoverId(arrayId, objId);
}

void Database::notifyObjectChanged(ArrayId arrayId, PointerBase& object)
{
    if (m_controller)
        m_controller->objectChanged(arrayId, object);
}

void Database::notifyObjectInserted(ArrayId arrayId, PointerBase& object)
{
    if (m_controller)
        m_controller->objectInserted(arrayId, object);
}

void Database::notifyObjectRemoved(ArrayId arrayId, ObjectId objId, unsigned int sequence)
{
    if (m_controller)
        m_controller->objectRemoved(arrayId, objId, sequence);
}

} // namespace Archive
