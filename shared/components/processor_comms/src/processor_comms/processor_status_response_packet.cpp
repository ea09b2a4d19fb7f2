/*
 * Passes the payload straight to the status record both ways; a stream failure shows only in the
 * stream.
 */
#include "processor_status_response_packet.h"

bool ProcessorStatusResponsePacket::read(InStream& in)
{
    status.read(in);
    return true;
}

bool ProcessorStatusResponsePacket::write(OutStream& out) const
{
    status.write(out);
    return true;
}

ProcessorCommsPacket* ProcessorStatusResponsePacket::create()
{
    return new ProcessorStatusResponsePacket;
}
