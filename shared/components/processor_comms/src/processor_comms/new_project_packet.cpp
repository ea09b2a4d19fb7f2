/*
 * Frames one data record between a start and an end tag of its class, so that reading mirrors
 * writing step by step.
 */
#include "new_project_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool NewProjectPacket::read(InStream& in)
{
    in.readStartTag(NewProjectData::_getClassTag());
    data.load(in);
    in.readEndTag(NewProjectData::_getClassTag());
    return true;
}

bool NewProjectPacket::write(OutStream& out) const
{
    out.writeStartTag(NewProjectData::_getClassTag(), true);
    data.save(out);
    out.writeEndTag(NewProjectData::_getClassTag());
    return true;
}

ProcessorCommsPacket* NewProjectPacket::create()
{
    return new NewProjectPacket;
}
