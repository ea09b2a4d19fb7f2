/*
 * Streams the source index, destination index and block length as three 32-bit values, in one
 * order that read and write share.
 */
#include "fixture_lib_reorder_packs_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibReorderPacksPacket::read(InStream& in)
{
    in >> from >> to >> count;
    return true;
}

bool FixtureLibReorderPacksPacket::write(OutStream& out) const
{
    out << from << to << count;
    return true;
}

ProcessorCommsPacket* FixtureLibReorderPacksPacket::create()
{
    return new FixtureLibReorderPacksPacket;
}
