/*
 * The payload is a single class-tagged pack id, read and written by PayloadFields; the packet adds
 * no count or field of its own.
 */
#include "fixture_lib_export_pack_packet.h"
#include "payload_fields.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FixtureLibExportPackPacket::read(InStream& in)
{
    PayloadFields::readTagged(in, pack);
    return true;
}

bool FixtureLibExportPackPacket::write(OutStream& out) const
{
    PayloadFields::writeTagged(out, pack);
    return true;
}

ProcessorCommsPacket* FixtureLibExportPackPacket::create()
{
    return new FixtureLibExportPackPacket;
}
