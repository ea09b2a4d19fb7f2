/*
 * Passes result, name and uniqueId in one order both ways, so a new field needs the same place in
 * read and write.
 */
#include "project_saved_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool ProjectSavedPacket::read(InStream& in)
{
    in >> result >> name >> uniqueId;
    return true;
}

bool ProjectSavedPacket::write(OutStream& out) const
{
    out << result << name << uniqueId;
    return true;
}

ProcessorCommsPacket* ProjectSavedPacket::create()
{
    return new ProjectSavedPacket;
}
