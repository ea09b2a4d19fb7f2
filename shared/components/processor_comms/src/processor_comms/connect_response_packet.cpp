#include "connect_response_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool ConnectResponsePacket::read(InStream& in)
{
    in >> result;
    if (result == HardwareStatusResult) {
        in >> hardwareStatus;
    } else {
        hardwareStatus = 0;
        in >> text;
    }
    return true;
}

bool ConnectResponsePacket::write(OutStream& out) const
{
    out << result;
    if (result == HardwareStatusResult)
        out << hardwareStatus;
    else
        out << text;
    return true;
}

ProcessorCommsPacket* ConnectResponsePacket::create()
{
    return new ConnectResponsePacket;
}
