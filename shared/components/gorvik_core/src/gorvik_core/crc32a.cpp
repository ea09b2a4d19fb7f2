#include "crc32a.h"
#include "crc32_msb_first.h"

unsigned int Crc32a::generate(void const* data, unsigned int length, unsigned int seed)
{
    // Starting from the inverted seed undoes the previous call's final
    // inversion, so a chained checksum equals one over the joined buffers.
    return ~Crc32MsbFirst::update(~seed, data, length);
}

bool Crc32a::verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed)
{
    return generate(data, length, seed) == expected;
}
