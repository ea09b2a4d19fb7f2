/*
 * The payload is one counted map from fixture type to pack id, delegated to FixtureLibPayload,
 * whose count check decides the result of read.
 */
#include "fixture_lib_pack_prefs_packet.h"
#include "fixture_lib_payload.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibPackPrefsPacket::read(InStream& in)
{
    return FixtureLibPayload::readPreferences(in, preferences);
}

bool FixtureLibPackPrefsPacket::write(OutStream& out) const
{
    FixtureLibPayload::writePreferences(out, preferences);
    return true;
}

ProcessorCommsPacket* FixtureLibPackPrefsPacket::create()
{
    return new FixtureLibPackPrefsPacket;
}
