#pragma once

#include <vector>

namespace ColourApi {

struct CMY;
struct HSB;
class ColourMatcher;
class Gel;
class Source;

// Light filtered through gels (a list is stacked: every gel in turn), matched
// on colour-mixing devices. The source's white point is the centre of the
// colour plane. A matcher that lacks the capability yields CMY (0, 0, 0) or
// no levels.

CMY gelToCMY(Gel const& gel, Source const& source, ColourMatcher const* matcher);
CMY gelToCMY(std::vector<Gel> const& gels, Source const& source, ColourMatcher const* matcher);

// Levels at full brightness.
void gelToLevels(Gel const& gel, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels);
void gelToLevels(std::vector<Gel> const& gels, Source const& source, ColourMatcher const* matcher,
                 std::vector<unsigned int>& levels);

// The hue and saturation of the filtered light at brightness 1.
HSB gelToHSB(Gel const& gel, Source const& source);

// The index of the gel whose filtered light lies nearest the colour in u'v';
// the earliest of equally near gels. 0xFFFFFFFF when the list is empty or no
// gel gives a colour (such as opaque gels, whose light has no chromaticity).
unsigned int findNearestGel(HSB const& hsb, Source const& source, std::vector<Gel> const& gels);

} // namespace ColourApi
