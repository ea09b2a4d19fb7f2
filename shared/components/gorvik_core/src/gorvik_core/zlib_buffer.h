#pragma once

// One-shot zlib compression of a memory buffer into a buffer the caller
// allocates. The output is a zlib stream (not gzip). Stateless; any thread.
namespace Gorvik {
namespace Zlib {

// The output size to allocate for compress() of n bytes:
// n + 5 * ((n + 16383) / 16384) + 6, but never less than the 11 bytes an
// empty stream may take. -1 when n is negative or the size does not fit in an int.
int getMaxCompressedLen(int n);

// Compresses source in one call at the zlib level (-1 is zlib's default).
// Returns the compressed length, or -1 when a length is negative, the level
// is invalid or the stream does not fit in the capacity.
int compress(char const* source, int sourceLength, char* destination, int capacity, int level);

// Inflates one zlib stream in one call. Returns the decompressed length, or
// -1 unless the whole stream was valid and ended within the capacity.
int uncompress(char const* source, int sourceLength, char* destination, int capacity);

} // namespace Zlib
} // namespace Gorvik
