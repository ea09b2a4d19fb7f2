/*
 * Consumes the framed base record of streams below version 404 into a temporary; from 404 on it
 * reads nothing, leaving the position unchanged.
 */
#include "object_base_block.h"

#include <archive/object_base.h>

#include <gorvik_core/io/in_stream.h>

namespace Halcyte {

void skipLegacyObjectBaseBlock(InStream& in)
{
    if (in.version() >= untaggedObjectBaseVersion)
        return;
    in.readStartTag(Archive::ObjectBase::_getClassTag());
    Archive::ObjectBase block;
    block.load(in);
    in.readEndTag(Archive::ObjectBase::_getClassTag());
}

} // namespace Halcyte
