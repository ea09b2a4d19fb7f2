/*
 * Puts the result byte ahead of the name on the stream, and read takes them in that order.
 */
#include "project_opened_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool ProjectOpenedPacket::read(InStream& in)
{
    in >> result >> name;
    return true;
}

bool ProjectOpenedPacket::write(OutStream& out) const
{
    out << result << name;
    return true;
}

ProcessorCommsPacket* ProjectOpenedPacket::create()
{
    return new ProjectOpenedPacket;
}
