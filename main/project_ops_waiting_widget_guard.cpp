/*
 * Posts one event to a state machine on construction and another on destruction; with a null
 * machine both steps do nothing, so callers without one can use the guard unchanged.
 */
#include "project_ops_waiting_widget_guard.h"

#include <appengine/state_machine.h>

ProjectOpsWaitingWidgetGuard::ProjectOpsWaitingWidgetGuard(StateMachine* machine, QEvent::Type enterEventType,
                                                           QEvent::Type exitEventType)
    : m_machine(machine)
    , m_exitEventType(exitEventType)
{
    if (!m_machine)
        return;
    m_machine->postEvent(new QEvent(enterEventType));
    m_machine->processPostedEvents();
}

ProjectOpsWaitingWidgetGuard::~ProjectOpsWaitingWidgetGuard()
{
    if (m_machine)
        m_machine->postEvent(new QEvent(m_exitEventType));
}
