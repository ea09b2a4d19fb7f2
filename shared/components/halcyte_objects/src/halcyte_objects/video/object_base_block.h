#pragma once

class InStream;

namespace Halcyte {

// Streams of format version 403 and below frame an empty base-object record
// before the fields of a live object; this reads it and drops it.
constexpr unsigned short untaggedObjectBaseVersion = 404;
void skipLegacyObjectBaseBlock(InStream& in);

} // namespace Halcyte
