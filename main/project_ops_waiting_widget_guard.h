#pragma once

#include <QEvent>

class StateMachine;

// Brackets a project operation for the state machine: entering posts the
// enter event and has the machine process it at once (so the waiting page
// shows before the work starts); leaving posts the exit event without
// waiting for it.
class ProjectOpsWaitingWidgetGuard
{
public:
    ProjectOpsWaitingWidgetGuard(StateMachine* machine, QEvent::Type enterEventType, QEvent::Type exitEventType);
    ~ProjectOpsWaitingWidgetGuard();
    ProjectOpsWaitingWidgetGuard(ProjectOpsWaitingWidgetGuard const&) = delete;
    ProjectOpsWaitingWidgetGuard& operator=(ProjectOpsWaitingWidgetGuard const&) = delete;

private:
    StateMachine* m_machine;
    QEvent::Type m_exitEventType;
};
