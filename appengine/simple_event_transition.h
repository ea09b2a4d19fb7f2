#pragma once

#include <QAbstractTransition>
#include <QEvent>

// A transition fired by any event of one type; the state machine's only kind
// of transition. Made without a source state: give it its target with
// setTargetState and add it to its source with QState::addTransition.
class SimpleEventTransition : public QAbstractTransition
{
public:
    explicit SimpleEventTransition(QEvent::Type eventType);

    QEvent::Type eventType() const { return m_eventType; }

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    QEvent::Type m_eventType;
};
