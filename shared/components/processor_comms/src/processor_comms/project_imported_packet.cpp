/*
 * Streams the import report as name first, then result, the reverse of ProjectOpenedPacket's
 * order; read and write must change together.
 */
#include "project_imported_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool ProjectImportedPacket::read(InStream& in)
{
    in >> name >> result;
    return true;
}

bool ProjectImportedPacket::write(OutStream& out) const
{
    out << name << result;
    return true;
}

ProcessorCommsPacket* ProjectImportedPacket::create()
{
    return new ProjectImportedPacket;
}
