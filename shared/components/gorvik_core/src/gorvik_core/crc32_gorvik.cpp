#include "crc32_gorvik.h"

#include <boost/crc.hpp>

unsigned int Crc32Gorvik::generate(void const* data, unsigned int length, unsigned int seed)
{
    boost::crc_optimal<32, 0x04C11DB7, 0, 0, false, false> crc(seed);
    crc.process_bytes(data, length);
    return crc.checksum();
}

bool Crc32Gorvik::verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed)
{
    return generate(data, length, seed) == expected;
}
