/*
 * Keeps the check mark and a machine's state in step both ways: a toggle posts an event to the
 * machine, and entering or leaving the state sets the check mark. Both arrive as toggled, and
 * m_guard tells them apart.
 */
#include "state_action.h"

#include <QState>
#include <QStateMachine>

StateAction::StateAction(QState* state, QObject* parent)
    : QAction(parent)
    , m_state(state)
{
    connect(this, &QAction::toggled, this, &StateAction::onToggled);
    connect(state, &QState::entered, this, [this] { follow(true); });
    connect(state, &QState::exited, this, [this] { follow(false); });
}

void StateAction::setEvents(QEvent::Type enterEvent, QEvent::Type exitEvent)
{
    m_enterEvent = enterEvent;
    m_exitEvent = exitEvent;
    setCheckable(exitEvent != QEvent::Type(0));
}

void StateAction::onToggled(bool checked)
{
    if (!m_guard)
        return;
    QStateMachine* const machine = m_state->machine();
    if (!machine)
        return;
    if (checked)
        machine->postEvent(new QEvent(m_enterEvent));
    else if (m_exitEvent != QEvent::Type(0))
        machine->postEvent(new QEvent(m_exitEvent));
}

void StateAction::follow(bool active)
{
    // setChecked emits toggled before it returns, so onToggled runs while the guard is false and
    // posts nothing.
    m_guard = false;
    setChecked(active);
    m_guard = true;
}
