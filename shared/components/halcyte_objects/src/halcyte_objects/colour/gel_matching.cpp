#include "gel_matching.h"

#include "ab.h"
#include "cmy.h"
#include "colour_matcher.h"
#include "gamut.h"
#include "gel.h"
#include "hsb.h"
#include "hue_saturation.h"
#include "source.h"
#include "xyz.h"

#include <limits>

namespace ColourApi {

namespace {

AB filteredPoint(Gel const* first, Gel const* last, Source const& source)
{
    Spectrum light = source;
    for (Gel const* gel = first; gel != last; ++gel)
        light.applyTransmission(gel->transmission(), light);
    return light.getTristimulusValues().toAB();
}

CMY cmyOf(AB ab, Source const& source, ColourMatcher const* matcher)
{
    CMY cmy;
    if (!matcher || !matcher->can(ColourMatcher::MapsAbToCmy))
        return cmy;
    limitToGamut(source.getWhitePoint(), matcher->gamut(), ab);
    matcher->abToCmy(ab, cmy);
    return cmy;
}

void levelsOf(AB ab, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels)
{
    if (!matcher || !matcher->can(ColourMatcher::MapsAbToLevels)) {
        levels.clear();
        return;
    }
    limitToGamut(source.getWhitePoint(), matcher->gamut(), ab);
    matcher->abToLevels(ab, levels, 1.0);
}

} // namespace

CMY gelToCMY(Gel const& gel, Source const& source, ColourMatcher const* matcher)
{
    return cmyOf(filteredPoint(&gel, &gel + 1, source), source, matcher);
}

CMY gelToCMY(std::vector<Gel> const& gels, Source const& source, ColourMatcher const* matcher)
{
    return cmyOf(filteredPoint(gels.data(), gels.data() + gels.size(), source), source, matcher);
}

void gelToLevels(Gel const& gel, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels)
{
    levelsOf(filteredPoint(&gel, &gel + 1, source), source, matcher, levels);
}

void gelToLevels(std::vector<Gel> const& gels, Source const& source, ColourMatcher const* matcher,
                 std::vector<unsigned int>& levels)
{
    levelsOf(filteredPoint(gels.data(), gels.data() + gels.size(), source), source, matcher, levels);
}

HSB gelToHSB(Gel const& gel, Source const& source)
{
    HSB hsb(0.0, 0.0, 1.0);
    ABtoHS(filteredPoint(&gel, &gel + 1, source), source, hsb);
    return hsb;
}

unsigned int findNearestGel(HSB const& hsb, Source const& source, std::vector<Gel> const& gels)
{
    AB target;
    HStoAB(hsb, source, target);
    unsigned int best = 0xFFFFFFFF;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < gels.size(); ++i) {
        AB const point = filteredPoint(&gels[i], &gels[i] + 1, source);
        double const da = point.a - target.a;
        double const db = point.b - target.b;
        double const distance = da * da + db * db;
        // Strictly nearer only: ties keep the earlier gel, and NaN never wins.
        if (bestDistance > distance) {
            bestDistance = distance;
            best = unsigned(i);
        }
    }
    return best;
}

} // namespace ColourApi
