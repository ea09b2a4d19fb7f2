/*
 * Logs entry to and exit from a named state, then lets QState do its own handling of the event.
 */
#include "halcyte_state.h"

#include <os/logging.h>

#include <QStateMachine>

HalcyteState::HalcyteState(QString const& name, ChildMode childMode, QState* parent)
    : QState(childMode, parent)
{
    setObjectName(name);
}

HalcyteState::HalcyteState(QString const& name, ChildMode childMode)
    : QState(childMode)
{
    setObjectName(name);
}

void HalcyteState::onEntry(QEvent* event)
{
    logChange("Entered");
    QState::onEntry(event);
}

void HalcyteState::onExit(QEvent* event)
{
    logChange("Exited");
    QState::onExit(event);
}

void HalcyteState::logChange(char const* what) const
{
    // machine() is null while the state belongs to no machine, so it is tested before isRunning().
    QStateMachine* const owner = machine();
    if (owner && owner->isRunning())
        Logging::_gLog(Logging::UserDebug, QStringLiteral("%1 state %2\n").arg(QLatin1String(what), objectName()));
}
