#pragma once

#include <QAction>

// An action that starts a long request and shows its progress: disabled
// while the request runs, its state followed by the pages that show it.
// GUI thread only.
class FeedbackAction : public QAction
{
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        InProgress = 1,
        Succeeded = 2,
        Failed = 3,
    };
    Q_ENUM(State)

    explicit FeedbackAction(QObject* parent = nullptr);

    State state() const { return m_state; }
    // Setting the state it has already does nothing.
    void setState(State state);

signals:
    void stateChanged(FeedbackAction::State state);

private:
    State m_state = Idle;
};
