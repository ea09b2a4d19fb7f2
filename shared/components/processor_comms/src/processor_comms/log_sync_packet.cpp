/*
 * Sends phase and count together whatever the phase, so a reader takes both even when no count
 * applies.
 */
#include "log_sync_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool LogSyncPacket::read(InStream& in)
{
    in >> phase >> count;
    return true;
}

bool LogSyncPacket::write(OutStream& out) const
{
    out << phase << count;
    return true;
}

ProcessorCommsPacket* LogSyncPacket::create()
{
    return new LogSyncPacket;
}
