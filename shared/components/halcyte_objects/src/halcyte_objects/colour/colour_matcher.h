#pragma once

#include "ab.h"

#include <vector>

namespace ColourApi {

struct CMY;

// The calibration of a colour-mixing device: its gamut in u'v' and the
// mappings it can perform, announced by its capability mask. Devices supply
// implementations; the colour-mixing functions only call them.
class ColourMatcher
{
public:
    enum Capability : unsigned int {
        MapsAbToCmy = 1,
        MapsCmyToAb = 2,
        MapsAbToLevels = 4,
        MapsLevelsToAb = 8,
    };

    // `gamut`: polygon vertices ordered around the white point.
    ColourMatcher(std::vector<AB> gamut, unsigned int capabilities);
    virtual ~ColourMatcher();

    std::vector<AB> const& gamut() const { return m_gamut; }
    unsigned int capabilities() const { return m_capabilities; }
    bool can(Capability capability) const { return (m_capabilities & capability) != 0; }

    virtual void abToCmy(AB const& ab, CMY& cmy) const = 0;
    virtual void cmyToAb(CMY const& cmy, AB& ab) const = 0;
    virtual void abToLevels(AB const& ab, std::vector<unsigned int>& levels, double brightness) const = 0;
    // True when the levels gave a colour.
    virtual bool levelsToAb(std::vector<unsigned int> const& levels, AB& ab, double& brightness) const = 0;

private:
    std::vector<AB> m_gamut;
    unsigned int m_capabilities;
};

} // namespace ColourApi
