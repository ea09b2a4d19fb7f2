/*
 * Compresses and expands whole buffers in one zlib call each, with -1 for any failure. A
 * destination sized by getMaxCompressedLen() leaves room for input that does not shrink.
 */
#include "zlib_buffer.h"

#include <cstdint>
#include <limits>

#include <zlib.h>

namespace Gorvik {
namespace Zlib {

int getMaxCompressedLen(int n)
{
    if (n < 0)
        return -1;
    // An empty input still needs its header, an empty final block and the
    // checksum: up to 11 bytes (at level 0), which the formula alone (6) does
    // not allow for.
    constexpr std::int64_t EmptyStreamLength = 11;
    // Five bytes for each started block of 16384, plus 6: 100000 bytes make 7 blocks and 100041
    // bytes. The 64-bit sum cannot overflow near the largest int.
    std::int64_t const length = std::int64_t(n) + 5 * ((std::int64_t(n) + 16383) / 16384) + 6;
    std::int64_t const bound = length < EmptyStreamLength ? EmptyStreamLength : length;
    return bound > std::numeric_limits<int>::max() ? -1 : int(bound);
}

int compress(char const* source, int sourceLength, char* destination, int capacity, int level)
{
    if (sourceLength < 0 || capacity < 0)
        return -1;
    // Zeroed fields make zlib use its own allocator.
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK)
        return -1;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source));
    stream.avail_in = uInt(sourceLength);
    stream.next_out = reinterpret_cast<Bytef*>(destination);
    stream.avail_out = uInt(capacity);
    // Z_FINISH asks for the whole stream at once; any status but Z_STREAM_END, as when the
    // destination is too small, becomes -1.
    int const status = deflate(&stream, Z_FINISH);
    int const written = int(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? written : -1;
}

int uncompress(char const* source, int sourceLength, char* destination, int capacity)
{
    if (sourceLength < 0 || capacity < 0)
        return -1;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return -1;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source));
    stream.avail_in = uInt(sourceLength);
    stream.next_out = reinterpret_cast<Bytef*>(destination);
    stream.avail_out = uInt(capacity);
    // The end is reached only after the checksum matches, so a cut-off source fails too, though
    // part of the destination may be written by then.
    int const status = inflate(&stream, Z_FINISH);
    int const written = int(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END ? written : -1;
}

} // namespace Zlib
} // namespace Gorvik
