/*
 * Streams two strings, text before subtext; read and write share that order, so a change to one
 * needs the other.
 */
#include "fixture_lib_op_info_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibOpInfoPacket::read(InStream& in)
{
    in >> text >> subtext;
    return true;
}

bool FixtureLibOpInfoPacket::write(OutStream& out) const
{
    out << text << subtext;
    return true;
}

ProcessorCommsPacket* FixtureLibOpInfoPacket::create()
{
    return new FixtureLibOpInfoPacket;
}
