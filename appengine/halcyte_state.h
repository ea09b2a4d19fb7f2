#pragma once

#include <QState>

// A named state of the application's state machine. While its machine runs,
// entering and leaving it are written to the debug log, which the user can
// see too. GUI thread only.
class HalcyteState : public QState
{
public:
    HalcyteState(QString const& name, ChildMode childMode, QState* parent);
    // A top-level state: the machine adopts it with addState.
    HalcyteState(QString const& name, ChildMode childMode);

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    void logChange(char const* what) const;
};
