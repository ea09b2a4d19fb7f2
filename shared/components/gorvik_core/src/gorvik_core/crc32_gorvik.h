#pragma once

// The CRC-32 over the polynomial 0x04C11DB7, most significant bit first,
// with the seed as the start register and no final inversion: with seed 0
// it is CRC-32/POSIX without its inversion, with seed 0xFFFFFFFF it is
// CRC-32/MPEG-2. Checks the object database's arrays and assembled device
// images. A checksum over several buffers in turn passes each result as the
// seed of the next call, starting from 0. Stateless; any thread.
class Crc32Gorvik
{
public:
    static unsigned int generate(void const* data, unsigned int length, unsigned int seed);
    static bool verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed);
};
