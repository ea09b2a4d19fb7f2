/*
 * Streams the file type, name, size and metadata in one order shared by read and write, so both
 * must change together.
 */
#include "file_header_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool FileHeaderPacket::read(InStream& in)
{
    in >> fileType >> name >> size >> metadata;
    return true;
}

bool FileHeaderPacket::write(OutStream& out) const
{
    out << fileType << name << size << metadata;
    return true;
}

ProcessorCommsPacket* FileHeaderPacket::create()
{
    return new FileHeaderPacket;
}
