/*
 * Streams the mode followed by the counted list of pack ids; FixtureLibPayload handles the list,
 * and its check of the count decides whether reading succeeds.
 */
#include "fixture_lib_delete_packs_packet.h"
#include "fixture_lib_payload.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibDeletePacksPacket::read(InStream& in)
{
    in >> mode;
    return FixtureLibPayload::readPackIds(in, packs);
}

bool FixtureLibDeletePacksPacket::write(OutStream& out) const
{
    out << mode;
    FixtureLibPayload::writePackIds(out, packs);
    return true;
}

ProcessorCommsPacket* FixtureLibDeletePacksPacket::create()
{
    return new FixtureLibDeletePacksPacket;
}
