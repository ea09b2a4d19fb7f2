#pragma once

#include <QAction>
#include <QEvent>

class QState;

// A checkable action tied to a state of a state machine: checked while the
// state is active; checking or unchecking it posts the events that make the
// machine enter or leave the state. Following the state never posts events
// back. Without an exit event the action is not checkable and its users
// drive it (an exclusive action group, for example). The state is not owned.
// GUI thread only.
class StateAction : public QAction
{
public:
    StateAction(QState* state, QObject* parent);

    // Checkable exactly when exitEvent is not 0.
    void setEvents(QEvent::Type enterEvent, QEvent::Type exitEvent);
    QEvent::Type enterEvent() const { return m_enterEvent; }
    QEvent::Type exitEvent() const { return m_exitEvent; }

private:
    void onToggled(bool checked);
    void follow(bool active);

    QState* m_state;
    QEvent::Type m_enterEvent = QEvent::Type(0);
    QEvent::Type m_exitEvent = QEvent::Type(0);
    bool m_guard = true;
};
