#include "crc32b.h"

#include <boost/crc.hpp>

namespace {

unsigned int reflected(unsigned int value)
{
    unsigned int result = 0;
    for (int bit = 0; bit < 32; ++bit, value >>= 1)
        result = (result << 1) | (value & 1u);
    return result;
}

} // namespace

unsigned int Crc32b::generate(void const* data, unsigned int length, unsigned int seed)
{
    // The start register is the inverted seed, which undoes the previous
    // call's final inversion when chaining. Boost takes the start value in
    // unreflected form and reflects it for this reflected CRC, so it is
    // handed over reflected already.
    boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, true, true> crc(reflected(~seed));
    crc.process_bytes(data, length);
    return crc.checksum();
}

bool Crc32b::verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed)
{
    return generate(data, length, seed) == expected;
}
