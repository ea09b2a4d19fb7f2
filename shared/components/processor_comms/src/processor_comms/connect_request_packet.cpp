#include "connect_request_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool ConnectRequestPacket::read(InStream& in)
{
    in >> soft >> digest;
    return true;
}

bool ConnectRequestPacket::write(OutStream& out) const
{
    out << soft << digest;
    return true;
}

ProcessorCommsPacket* ConnectRequestPacket::create()
{
    return new ConnectRequestPacket;
}
