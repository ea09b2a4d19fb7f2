#pragma once

#include "spectrum.h"

#include <string>

namespace ColourApi {

class Streamer;

// A lighting gel: its transmission per sample wavelength (factors, 0 opaque)
// and its name. A plain value owned by its user.
class Gel
{
public:
    Gel() = default;
    Gel(std::string name, Spectrum const& transmission);

    std::string const& name() const { return m_name; }
    Spectrum const& transmission() const { return m_transmission; }

    // Sets the name, then reads 101 raw doubles of transmission; a negative
    // value is stored as 0.
    void load(std::string const& name, Streamer& streamer);

private:
    Spectrum m_transmission;
    std::string m_name;
};

} // namespace ColourApi
