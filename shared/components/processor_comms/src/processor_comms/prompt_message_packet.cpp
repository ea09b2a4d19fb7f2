/*
 * Streams title before text both ways; both are strings, so swapping them on one side would
 * exchange them unnoticed.
 */
#include "prompt_message_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

bool PromptMessagePacket::read(InStream& in)
{
    in >> title >> text;
    return true;
}

bool PromptMessagePacket::write(OutStream& out) const
{
    out << title << text;
    return true;
}

ProcessorCommsPacket* PromptMessagePacket::create()
{
    return new PromptMessagePacket;
}
