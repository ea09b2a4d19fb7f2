/*
 * Carries a set of fixture ids in a Qt event whose type number is registered once per process.
 */
#include "fixture_connection_event.h"

#include <utility>

FixtureConnectionEvent::FixtureConnectionEvent(std::set<quint32> addedFixtureIds)
    : QEvent(type())
    , m_addedFixtureIds(std::move(addedFixtureIds))
{
}

QEvent::Type FixtureConnectionEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
