/*
 * Streams the PQ settings; only reading depends on the version.
 */
#include "pq_settings.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

namespace {

// The first stream version with the MaxCLL override.
constexpr quint16 maxCllOverrideVersion = 321;

} // namespace

InStream& operator>>(InStream& in, PqSettings& value)
{
    // Version 320 goes straight to the gain, while 321 reads the override pair first. Writing
    // includes the pair unconditionally.
    if (in.version() >= maxCllOverrideVersion)
        in >> value.maxCllOverrideEnabled >> value.maxCllOverride;
    return in >> value.gain >> value.autoBrighten;
}

OutStream& operator<<(OutStream& out, PqSettings const& value)
{
    return out << value.maxCllOverrideEnabled << value.maxCllOverride << value.gain << value.autoBrighten;
}
