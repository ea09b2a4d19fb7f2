/*
 * Records the units whose identity timeout has to change, using a value limited to one byte, and
 * leaves the exchange to the base class.
 */
#include <commands/live_controls/set_quib_show_id_timeout_command.h>

#include <QObject>

#include <algorithm>

SetQuibShowIdTimeoutCommand::SetQuibShowIdTimeoutCommand(std::set<QuibPosition> const& positions, unsigned int value)
    : SetQuibPropertiesCommand([] { return QObject::tr("Set Distribution Unit Show ID Timeout"); })
{
    // The test and the change share this limited value, so a request for 300 skips units that
    // already hold 255.
    quint8 const byte = quint8(std::min(value, 255u));
    initialise(positions, {[byte](QuibProperties const& p) { return p.showIdTimeout == byte; },
                           [byte](QuibProperties& p) { p.showIdTimeout = byte; }});
}

SetQuibShowIdTimeoutCommand::~SetQuibShowIdTimeoutCommand() = default;
