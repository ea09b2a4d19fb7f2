#pragma once

#include <vector>

namespace ColourApi {

struct CMY;
struct HSB;
class ColourMatcher;
class Source;

// Colour mixing for subtractive (CMY) and emitter-level devices. The source's
// white point is the centre of the colour plane. A null matcher selects the
// uncalibrated formula where one exists; a matcher that lacks the capability
// a conversion needs yields CMY (0, 0, 0), HSB (0, 0, 1) or no levels.
// Calibrated conversions first pull the colour into the matcher's gamut.

CMY HSBtoCMY(HSB const& hsb, Source const& source, ColourMatcher const* matcher);
// `achieved` receives the colour actually reachable.
CMY HSBtoCMY(HSB const& hsb, Source const& source, ColourMatcher const* matcher, HSB& achieved);

// Without a matcher that maps to levels the levels are emptied.
void HSBtoLevels(HSB const& hsb, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels);
void HSBtoLevels(HSB const& hsb, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels,
                 HSB& achieved);

HSB CMYtoHSB(CMY const& cmy, Source const& source, ColourMatcher const* matcher);
// Black (all densities 255 or more) gives HSB (0, 0, 0).
void CMYtoHSBUncalibrated(CMY const& cmy, HSB& hsb);

// HSB (0, 0, 0) without a matcher that maps levels back.
HSB levelsToHSB(std::vector<unsigned int> const& levels, Source const& source, ColourMatcher const* matcher);

// The most saturated reachable colour at each whole hue 0 to 359.
std::vector<HSB> getHSBGamut(ColourMatcher const* matcher, Source const& source);

} // namespace ColourApi
