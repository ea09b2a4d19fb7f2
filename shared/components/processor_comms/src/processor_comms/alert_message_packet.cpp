#include "alert_message_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool AlertMessagePacket::read(InStream& in)
{
    in >> title >> text;
    return true;
}

bool AlertMessagePacket::write(OutStream& out) const
{
    out << title << text;
    return true;
}

ProcessorCommsPacket* AlertMessagePacket::create()
{
    return new AlertMessagePacket;
}
