#include "gel.h"

#include <utility>

namespace ColourApi {

Gel::Gel(std::string name, Spectrum const& transmission)
    : m_transmission(transmission)
    , m_name(std::move(name))
{
}

void Gel::load(std::string const& name, Streamer& streamer)
{
    m_name = name;
    m_transmission.load(streamer);
}

} // namespace ColourApi
