/*
 * Keeps a notification's timed events, streams them and answers questions about them. The
 * registrar makes the class creatable by its tag, after which load() fills the events. The name
 * comes from the first event, but the three trait queries depend on the separate condition field,
 * so that field must be set after loading before they are asked.
 */
#include "session_notification_event_data.h"

#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

#include <QCoreApplication>

namespace {

TagFactoryRegistrar const s_sessionNotificationEventDataFactory(SessionNotificationEventData::_getClassTag(),
                                                                &createSessionNotificationEventData,
                                                                &typeid(Archive::ObjectBase));

} // namespace

void SessionNotificationEventData::load(InStream& in)
{
    in >> events;
}

void SessionNotificationEventData::save(OutStream& out) const
{
    out << events;
}

SessionNotificationEventData& SessionNotificationEventData::operator+=(SessionNotificationEventData const& other)
{
    // Copied first: for other == *this, the list must not be read while it grows.
    Events const added = other.events;
    events.insert(events.end(), added.begin(), added.end());
    return *this;
}

QString SessionNotificationEventData::name() const
{
    if (events.empty())
        return QString();
    // The payload's fixed English name is the lookup key, so changing it there loses its
    // translation.
    return QCoreApplication::translate("NotificationEvents", getVisitor(events.front().second).name());
}

bool SessionNotificationEventData::isAggregable() const
{
    return isNotificationConditionAggregable(condition);
}

bool SessionNotificationEventData::isTimeBased() const
{
    return isNotificationConditionTimeBased(condition);
}

bool SessionNotificationEventData::isReversible() const
{
    return isNotificationConditionReversible(condition);
}

Condition SessionNotificationEventData::inferCondition(Events events)
{
    if (events.empty())
        return Condition::TestNotification;
    Condition const first = getVisitor(events.front().second).condition();
    // One differing event is enough: conditions A, A, B give TestNotification, not A.
    for (auto const& event : events) {
        if (getVisitor(event.second).condition() != first)
            return Condition::TestNotification;
    }
    return first;
}

bool operator==(SessionNotificationEventData const& a, SessionNotificationEventData const& b)
{
    // Equal sizes are established first, so the loop can index both lists by i.
    if (a.condition != b.condition || a.events.size() != b.events.size())
        return false;
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        auto const& x = a.events[i];
        auto const& y = b.events[i];
        // The index is checked before the payloads, so only payloads of the same alternative are
        // compared.
        if (x.first != y.first || x.second.index() != y.second.index()
            || getVisitor(x.second) != getVisitor(y.second))
            return false;
    }
    return true;
}

void* createSessionNotificationEventData()
{
    // The void pointer carries no type, so it must hold the address of the ObjectBase part, the
    // type named at registration.
    return static_cast<Archive::ObjectBase*>(new SessionNotificationEventData);
}
