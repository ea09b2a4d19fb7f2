/*
 * Matches events by type alone and adds no action of its own when the transition fires; a null
 * event never matches.
 */
#include "simple_event_transition.h"

SimpleEventTransition::SimpleEventTransition(QEvent::Type eventType)
    : m_eventType(eventType)
{
}

bool SimpleEventTransition::eventTest(QEvent* event)
{
    return event && event->type() == m_eventType;
}

void SimpleEventTransition::onTransition(QEvent*)
{
}
