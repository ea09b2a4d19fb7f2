#pragma once

#include <halcyte_objects/colour/ab.h>
#include <halcyte_objects/colour/cmy.h>
#include <halcyte_objects/colour/colour_matcher.h>

#include <gmock/gmock.h>

#include <vector>

class MockColourMatcher : public ColourApi::ColourMatcher
{
public:
    MockColourMatcher(std::vector<ColourApi::AB> gamut, unsigned int capabilities)
        : ColourApi::ColourMatcher(std::move(gamut), capabilities)
    {
    }

    // Results leave through the reference arguments, so without an action that sets them the
    // caller's values stay untouched. levelsToAb then returns false, the gmock default for bool.
    MOCK_METHOD(void, abToCmy, (ColourApi::AB const& ab, ColourApi::CMY& cmy), (const, override));
    MOCK_METHOD(void, cmyToAb, (ColourApi::CMY const& cmy, ColourApi::AB& ab), (const, override));
    MOCK_METHOD(void, abToLevels, (ColourApi::AB const& ab, std::vector<unsigned int>& levels, double brightness),
                (const, override));
    MOCK_METHOD(bool, levelsToAb, (std::vector<unsigned int> const& levels, ColourApi::AB& ab, double& brightness),
                (const, override));
};

// A square of half-width `half` in u'v' around the white of a source.
inline std::vector<ColourApi::AB> squareAround(ColourApi::AB const& w, double half)
{
    // The corners run counter-clockwise from the lower right, and the first is not repeated at the
    // end.
    return {{w.a + half, w.b - half}, {w.a + half, w.b + half}, {w.a - half, w.b + half}, {w.a - half, w.b - half}};
}

MATCHER_P3(AbNear, a, b, tolerance, "")
{
    return std::abs(arg.a - a) <= tolerance && std::abs(arg.b - b) <= tolerance;
}
