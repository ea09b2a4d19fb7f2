/*
 * Streams result before operation both ways; both are single bytes, so a different order on one
 * side would still read but swap their meanings.
 */
#include "reboot_shutdown_response_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool RebootShutdownResponsePacket::read(InStream& in)
{
    in >> result >> operation;
    return true;
}

bool RebootShutdownResponsePacket::write(OutStream& out) const
{
    out << result << operation;
    return true;
}

ProcessorCommsPacket* RebootShutdownResponsePacket::create()
{
    return new RebootShutdownResponsePacket;
}
