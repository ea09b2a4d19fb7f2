/*
 * Moves the stream past a framed base-object record by reading it into a discarded local; version
 * 403 has the block, 404 does not.
 */
#include "object_base_block.h"

#include <archive/object_base.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace Halcyte {

void skipObjectBaseBlock(InStream& in)
{
    Archive::ObjectBase block;
    readTaggedValue(in, block);
}

void skipLegacyObjectBaseBlock(InStream& in)
{
    if (in.version() < untaggedObjectBaseVersion)
        skipObjectBaseBlock(in);
}

} // namespace Halcyte
