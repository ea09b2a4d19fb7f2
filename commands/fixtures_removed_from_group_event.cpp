/*
 * Fills the event with the given ids and registers its type with Qt in a function-local static, so
 * that later calls return the same number.
 */
#include "fixtures_removed_from_group_event.h"

FixturesRemovedFromGroupEvent::FixturesRemovedFromGroupEvent(bitvector const& fixtureIds)
    : ArchiveObjectEvent(type(), 2, 0xFFFFFFFFu)
{
    modObjectIds() = fixtureIds;
}

FixturesRemovedFromGroupEvent::~FixturesRemovedFromGroupEvent() = default;

QEvent::Type FixturesRemovedFromGroupEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
