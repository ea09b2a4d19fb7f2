#pragma once

class InStream;

namespace Halcyte {

// Records of older format versions begin with an empty base-object record
// framed by its class tag; this reads it and drops it.
void skipObjectBaseBlock(InStream& in);

// Live objects frame that block up to format version 403.
constexpr unsigned short untaggedObjectBaseVersion = 404;
void skipLegacyObjectBaseBlock(InStream& in);

} // namespace Halcyte
