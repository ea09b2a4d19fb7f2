/*
 * Gives the event a type number that Qt registers at run time; the static local keeps it the same
 * on each later call.
 */
#include <commands/groups/fixtures_removed_from_group_event.h>

FixturesRemovedFromGroupEvent::FixturesRemovedFromGroupEvent(unsigned int arrayId, unsigned int objectId)
    : ArchiveObjectEvent(type(), arrayId, objectId)
{
}

FixturesRemovedFromGroupEvent::~FixturesRemovedFromGroupEvent() = default;

QEvent::Type FixturesRemovedFromGroupEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
