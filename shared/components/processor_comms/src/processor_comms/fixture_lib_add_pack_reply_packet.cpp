/*
 * Streams the message and result code as plain fields, then the pack id in its class-tagged form
 * through PayloadFields; read and write must keep the same order.
 */
#include "fixture_lib_add_pack_reply_packet.h"
#include "payload_fields.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibAddPackReplyPacket::read(InStream& in)
{
    in >> message >> result;
    PayloadFields::readTagged(in, pack);
    return true;
}

bool FixtureLibAddPackReplyPacket::write(OutStream& out) const
{
    out << message << result;
    PayloadFields::writeTagged(out, pack);
    return true;
}

ProcessorCommsPacket* FixtureLibAddPackReplyPacket::create()
{
    return new FixtureLibAddPackReplyPacket;
}
