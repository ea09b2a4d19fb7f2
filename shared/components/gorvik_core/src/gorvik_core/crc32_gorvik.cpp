#include "crc32_gorvik.h"
#include "crc32_msb_first.h"

unsigned int Crc32Gorvik::generate(void const* data, unsigned int length, unsigned int seed)
{
    return Crc32MsbFirst::update(seed, data, length);
}

bool Crc32Gorvik::verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed)
{
    return generate(data, length, seed) == expected;
}
