/*
 * Carries a log entry as level, time and text, which read and write must name in the same order.
 */
#include "log_message_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool LogMessagePacket::read(InStream& in)
{
    in >> level >> time >> text;
    return true;
}

bool LogMessagePacket::write(OutStream& out) const
{
    out << level << time << text;
    return true;
}

ProcessorCommsPacket* LogMessagePacket::create()
{
    return new LogMessagePacket;
}
