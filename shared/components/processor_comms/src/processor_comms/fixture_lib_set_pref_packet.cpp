/*
 * Streams the class-tagged pack id first, then the counted set of fixture-type keys; when the
 * set's count is refused, read returns false with the pack already overwritten.
 */
#include "fixture_lib_set_pref_packet.h"
#include "fixture_lib_payload.h"
#include "payload_fields.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibSetPrefPacket::read(InStream& in)
{
    PayloadFields::readTagged(in, pack);
    return FixtureLibPayload::readKeys(in, types);
}

bool FixtureLibSetPrefPacket::write(OutStream& out) const
{
    PayloadFields::writeTagged(out, pack);
    FixtureLibPayload::writeKeys(out, types);
    return true;
}

ProcessorCommsPacket* FixtureLibSetPrefPacket::create()
{
    return new FixtureLibSetPrefPacket;
}
