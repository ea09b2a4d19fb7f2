#pragma once

// CRC-32/BZIP2: the polynomial 0x04C11DB7 most significant bit first, the
// register starting at the inverted seed and the result inverted. A checksum
// over several buffers in turn passes each result as the seed of the next
// call, starting from 0. Stateless; any thread.
class Crc32a
{
public:
    static unsigned int generate(void const* data, unsigned int length, unsigned int seed);
    static bool verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed);
};
