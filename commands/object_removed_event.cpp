/*
 * Builds a removal event for one object or a whole set, under an event type registered once with
 * Qt.
 */
#include <commands/object_removed_event.h>

ObjectRemovedEvent::ObjectRemovedEvent(unsigned int arrayId, unsigned int objectId)
    : ArchiveObjectEvent(type(), arrayId, objectId)
{
}

ObjectRemovedEvent::ObjectRemovedEvent(unsigned int arrayId, bitvector const& objectIds)
    : ArchiveObjectEvent(type(), arrayId, 0xFFFFFFFF)
{
    // Replaces the ids the base was given through 0xFFFFFFFF.
    modObjectIds() = objectIds;
}

ObjectRemovedEvent::~ObjectRemovedEvent() = default;

QEvent::Type ObjectRemovedEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
