/*
 * Streams the operation code, completion flag and two counters, and turns the counters into a
 * share of ProgressScale.
 */
#include "fixture_lib_op_progress_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <algorithm>

bool FixtureLibOpProgressPacket::read(InStream& in)
{
    in >> operation >> complete >> done >> total;
    return true;
}

bool FixtureLibOpProgressPacket::write(OutStream& out) const
{
    out << operation << complete << done << total;
    return true;
}

ProcessorCommsPacket* FixtureLibOpProgressPacket::create()
{
    return new FixtureLibOpProgressPacket;
}

quint32 FixtureLibOpProgressPacket::progress() const
{
    if (total == 0)
        return 0;
    // With done 1 and total 3 this gives 3333, rounded down; 5 of 4 works out as 12500 and is kept
    // to 10000.
    return quint32(std::min<quint64>(quint64(done) * ProgressScale / total, ProgressScale));
}
