/*
 * Copies raw bytes from the borrowed stream into typed values; the extraction operators share one
 * template, defined and used in this source alone.
 */
#include "streamer.h"

#include <cstring>
#include <istream>

namespace ColourApi {

template <typename T>
Streamer& Streamer::readRaw(T& value)
{
    // Zeroed first, so a read that ends early leaves zero bytes in the value.
    char bytes[sizeof(T)] = {};
    m_stream->read(bytes, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return *this;
}

Streamer& Streamer::operator>>(double& value)
{
    return readRaw(value);
}

Streamer& Streamer::operator>>(unsigned char& value)
{
    return readRaw(value);
}

Streamer& Streamer::operator>>(unsigned short& value)
{
    return readRaw(value);
}

Streamer& Streamer::operator>>(unsigned int& value)
{
    return readRaw(value);
}

void Streamer::read(char* data, unsigned int length)
{
    m_stream->read(data, length);
}

} // namespace ColourApi
