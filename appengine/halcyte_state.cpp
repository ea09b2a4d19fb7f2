#include "halcyte_state.h"

#include <os/logging.h>

#include <QStateMachine>

namespace {

// Debug messages that are also shown in the user-visible log.
constexpr unsigned int kUserDebug = Logging::UserLogFlag | 7;

} // namespace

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
    QStateMachine* const owner = machine();
    if (owner && owner->isRunning())
        Logging::_gLog(kUserDebug, QStringLiteral("%1 state %2\n").arg(QLatin1String(what), objectName()));
}
