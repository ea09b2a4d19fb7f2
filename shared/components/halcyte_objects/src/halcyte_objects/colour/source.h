#pragma once

#include "spectrum.h"

#include <utility>

namespace ColourApi {

struct AB;
struct XYZ;

// The relative spectral power of a light source, usually a black body of a
// colour temperature. A plain value owned by its user.
class Source : public Spectrum
{
public:
    // Bounds of the temperature derived from a white, in kelvin.
    static constexpr unsigned int MIN_TEMPERATURE = 2000;
    static constexpr unsigned int MAX_TEMPERATURE = 11000;

    // Every sample +infinity (not yet set).
    Source() = default;
    explicit Source(unsigned int kelvin);

    // Both replace the samples with the black body of that temperature, unclamped.
    void setColourTemperature(unsigned int kelvin);
    void makeBlackBodyRadiator(unsigned int kelvin);

    // Finds the black body whose chromaticity is nearest the white, clamps its
    // temperature to MIN_TEMPERATURE..MAX_TEMPERATURE and becomes that black
    // body: (true, kelvin). When no temperature can be found it returns
    // (false, 0) and marks the source invalid by setting sample 0 to
    // +infinity; the other samples keep their values.
    std::pair<bool, unsigned int> setColourTemperature(XYZ const& white);

    // The u'v' of the source's own spectrum.
    AB getWhitePoint() const;
};

} // namespace ColourApi
