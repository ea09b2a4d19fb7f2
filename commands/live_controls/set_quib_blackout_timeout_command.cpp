/*
 * Limits the timeout to one byte and records, already at construction, which units need it;
 * running and undoing are the base class's work.
 */
#include <commands/live_controls/set_quib_blackout_timeout_command.h>

#include <QObject>

#include <algorithm>

SetQuibBlackoutTimeoutCommand::SetQuibBlackoutTimeoutCommand(std::set<QuibPosition> const& positions, unsigned int value)
    : SetQuibPropertiesCommand([] { return QObject::tr("Set Distribution Unit Blackout Timeout"); })
{
    // Limited before narrowing: a bare cast would turn 256 into 0, which means never.
    quint8 const byte = quint8(std::min(value, 255u));
    initialise(positions, {[byte](QuibProperties const& p) { return p.blackoutTimeout == byte; },
                           [byte](QuibProperties& p) { p.blackoutTimeout = byte; }});
}

SetQuibBlackoutTimeoutCommand::~SetQuibBlackoutTimeoutCommand() = default;
