#include "solvenor_profile_upload_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool SolvenorProfileUploadPacket::read(InStream& in)
{
    in >> profile >> panels;
    return true;
}

bool SolvenorProfileUploadPacket::write(OutStream& out) const
{
    out << profile << panels;
    return true;
}

ProcessorCommsPacket* SolvenorProfileUploadPacket::create()
{
    return new SolvenorProfileUploadPacket;
}
