#include "crc32a.h"

#include <boost/crc.hpp>

unsigned int Crc32a::generate(void const* data, unsigned int length, unsigned int seed)
{
    // Starting from the inverted seed undoes the previous call's final
    // inversion, so a chained checksum equals one over the joined buffers.
    boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, false, false> crc(~seed);
    crc.process_bytes(data, length);
    return crc.checksum();
}

bool Crc32a::verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed)
{
    return generate(data, length, seed) == expected;
}
