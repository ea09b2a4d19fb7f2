/*
 * The payload is one counted list of pack ids, handled by FixtureLibPayload; the order of the
 * elements is the pack order itself.
 */
#include "fixture_lib_pack_order_packet.h"
#include "fixture_lib_payload.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibPackOrderPacket::read(InStream& in)
{
    return FixtureLibPayload::readPackIds(in, order);
}

bool FixtureLibPackOrderPacket::write(OutStream& out) const
{
    FixtureLibPayload::writePackIds(out, order);
    return true;
}

ProcessorCommsPacket* FixtureLibPackOrderPacket::create()
{
    return new FixtureLibPackOrderPacket;
}
