/*
 * Stores each new state before changing enabledness and emitting, so that listeners already read
 * the new one.
 */
#include "feedback_action.h"

FeedbackAction::FeedbackAction(QObject* parent)
    : QAction(parent)
{
}

void FeedbackAction::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    setEnabled(state != InProgress);
    emit stateChanged(state);
}
