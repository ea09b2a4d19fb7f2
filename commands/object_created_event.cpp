/*
 * Passes the ids and a Qt event type, registered once, to the base class, so all instances share
 * that type.
 */
#include <commands/object_created_event.h>

ObjectCreatedEvent::ObjectCreatedEvent(unsigned int arrayId, unsigned int objectId, bool flag)
    : ArchiveObjectEvent(type(), arrayId, objectId)
    , m_flag(flag)
{
}

ObjectCreatedEvent::~ObjectCreatedEvent() = default;

QEvent::Type ObjectCreatedEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
