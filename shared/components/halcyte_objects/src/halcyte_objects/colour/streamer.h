#pragma once

#include <iosfwd>

namespace ColourApi {

// Reads spectral data files: raw values in the machine's own byte order
// (little-endian IEEE 754 on the supported platforms), with no conversion.
// Reads are not checked; a short or failed read shows in the stream's state,
// and the bytes that were not there read as zero. Does not own the stream.
class Streamer
{
public:
    explicit Streamer(std::istream& stream)
        : m_stream(&stream)
    {
    }

    Streamer& operator>>(double& value);
    Streamer& operator>>(unsigned char& value);
    Streamer& operator>>(unsigned short& value);
    Streamer& operator>>(unsigned int& value);
    void read(char* data, unsigned int length);

private:
    template <typename T>
    Streamer& readRaw(T& value);

    std::istream* m_stream;
};

} // namespace ColourApi
