/*
 * Carries two flags and two 16-bit values through the streams in one fixed order, which read and
 * write must both keep.
 */
#include "fan_status_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FanStatusPacket::read(InStream& in)
{
    in >> firstFlag >> secondFlag >> firstValue >> secondValue;
    return true;
}

bool FanStatusPacket::write(OutStream& out) const
{
    out << firstFlag << secondFlag << firstValue << secondValue;
    return true;
}

ProcessorCommsPacket* FanStatusPacket::create()
{
    return new FanStatusPacket;
}
