#include "crc32b.h"

#include <zlib.h>

unsigned int Crc32b::generate(void const* data, unsigned int length, unsigned int seed)
{
    // zlib inverts the register on entry and on exit, so a previous result
    // passed as the seed continues that checksum.
    if (length == 0)
        return seed;
    return unsigned(crc32(seed, static_cast<Bytef const*>(data), length));
}

bool Crc32b::verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed)
{
    return generate(data, length, seed) == expected;
}
