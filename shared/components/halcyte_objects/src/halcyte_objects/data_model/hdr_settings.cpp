/*
 * Streams the format byte first, then hands over to the PQ operators, which alone check the stream
 * version.
 */
#include "hdr_settings.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

InStream& operator>>(InStream& in, HdrSettings& value)
{
    return in >> value.hdrFormat >> value.pq;
}

OutStream& operator<<(OutStream& out, HdrSettings const& value)
{
    return out << value.hdrFormat << value.pq;
}
