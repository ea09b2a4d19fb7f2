#pragma once

// CRC-32/ISO-HDLC, the CRC-32 of zlib: the reflected polynomial 0xEDB88320,
// the register starting at the inverted seed and the result inverted. Checks
// the headers and verification entries of firmware images. A checksum over
// several buffers in turn passes each result as the seed of the next call,
// starting from 0. Stateless; any thread.
class Crc32b
{
public:
    static unsigned int generate(void const* data, unsigned int length, unsigned int seed);
    static bool verify(void const* data, unsigned int length, unsigned int expected, unsigned int seed);
};
