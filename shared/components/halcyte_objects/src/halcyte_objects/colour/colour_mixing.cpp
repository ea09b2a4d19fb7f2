/*
 * Converts between hue, saturation and brightness and what a device mixes with: filter densities
 * or emitter levels. With a matcher, colours pass through the u'v' plane, and those sent to the
 * device are first pulled into its gamut. Without one, the CMY conversions fall back on plain
 * arithmetic over six hue sectors, while the level conversions give an empty or black result. A
 * matcher's capability is tested before its mapping is called.
 */
#include "colour_mixing.h"

#include "ab.h"
#include "cmy.h"
#include "colour_matcher.h"
#include "colour_mixing_p.h"
#include "gamut.h"
#include "hsb.h"
#include "hue_saturation.h"
#include "source.h"

#include <os/debug.h>

#include <algorithm>
#include <cmath>

namespace ColourApi {

namespace {

// The point of a colour limited to the matcher's gamut; false when the limit moved it.
bool limitedPoint(HSB const& hsb, Source const& source, ColourMatcher const& matcher, AB& ab)
{
    HStoAB(hsb, source, ab);
    return limitToGamut(source.getWhitePoint(), matcher.gamut(), ab);
}

// The hue and saturation of the limited point when the limit moved it, else
// those asked for; always the brightness asked for.
HSB achievedColour(HSB const& asked, bool inside, AB const& ab, Source const& source)
{
    HSB achieved = asked;
    if (!inside)
        ABtoHS(ab, source, achieved);
    achieved.brightness = asked.brightness;
    return achieved;
}

} // namespace

// Hue 90, saturation 1, brightness 0.5: h6 is 1.5, so sector 1 with f = 127.5 gives
// full-brightness densities 127.5, 0, 255, and dimming turns them into 191.25, 127.5, 255.
CMY hueSectorCmy(HSB const& hsb)
{
    double c0 = 0.0;
    double m0 = 0.0;
    double y0 = 0.0;
    // An infinite or NaN hue leaves all three base densities at 0, so the result is a grey set by
    // brightness alone.
    if (std::isfinite(hsb.hue)) {
        double const turns = hsb.hue / 360.0;
        // Subtracting the floor also wraps negative hues: -30 gives 5.5, in the last sector.
        double h6 = (turns - std::floor(turns)) * 6.0;
        // A hue just below a whole turn can round up to 6: that is hue 0.
        if (h6 >= 6.0)
            h6 = 0.0;
        int const sector = int(std::floor(h6));
        double const f = (h6 - sector) * 255.0;
        switch (sector) {
        case 0: c0 = 0.0; m0 = 255.0 - f; y0 = 255.0; break;
        case 1: c0 = f; m0 = 0.0; y0 = 255.0; break;
        case 2: c0 = 255.0; m0 = 0.0; y0 = 255.0 - f; break;
        case 3: c0 = 255.0; m0 = f; y0 = 0.0; break;
        case 4: c0 = 255.0 - f; m0 = 255.0; y0 = 0.0; break;
        default: c0 = 0.0; m0 = 255.0; y0 = f; break;
        }
    }
    double const s = hsb.saturation;
    double const b = hsb.brightness;
    return CMY(255.0 - b * (255.0 - s * c0), 255.0 - b * (255.0 - s * m0), 255.0 - b * (255.0 - s * y0));
}

CMY HSBtoCMY(HSB const& hsb, Source const& source, ColourMatcher const* matcher)
{
    HSB achieved;
    return HSBtoCMY(hsb, source, matcher, achieved);
}

CMY HSBtoCMY(HSB const& hsb, Source const& source, ColourMatcher const* matcher, HSB& achieved)
{
    if (!matcher) {
        achieved = hsb;
        return hueSectorCmy(hsb);
    }
    // Returns zero densities and leaves `achieved` as the caller passed it.
    if (!matcher->can(ColourMatcher::MapsAbToCmy))
        return CMY();
    AB ab;
    bool const inside = limitedPoint(hsb, source, *matcher, ab);
    CMY cmy;
    matcher->abToCmy(ab, cmy);
    // abToCmy is given no brightness, so dimming is added here; abToLevels takes it as an argument
    // instead.
    cmy.scaleBrightness(hsb.brightness);
    achieved = achievedColour(hsb, inside, ab, source);
    return cmy;
}

void HSBtoLevels(HSB const& hsb, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels)
{
    HSB achieved;
    HSBtoLevels(hsb, source, matcher, levels, achieved);
}

void HSBtoLevels(HSB const& hsb, Source const& source, ColourMatcher const* matcher, std::vector<unsigned int>& levels,
                 HSB& achieved)
{
    // `achieved` is not written on this path, so an empty `levels` tells the caller not to rely on
    // it.
    if (!matcher || !matcher->can(ColourMatcher::MapsAbToLevels)) {
        levels.clear();
        return;
    }
    AB ab;
    bool const inside = limitedPoint(hsb, source, *matcher, ab);
    matcher->abToLevels(ab, levels, hsb.brightness);
    achieved = achievedColour(hsb, inside, ab, source);
}

// The inverse of hueSectorCmy: 191.25, 127.5, 255 gives v = 127.5 and brightness 0.5, then
// undimmed densities 127.5, 0, 255, hence saturation 1 and hue 60 * (1 + 0.5) = 90.
void CMYtoHSBUncalibrated(CMY const& cmy, HSB& hsb)
{
    double const r = std::min(255.0, 255.0 - cmy.c);
    double const g = std::min(255.0, 255.0 - cmy.m);
    double const bl = std::min(255.0, 255.0 - cmy.y);
    double const v = std::max({r, g, bl});
    // Full density on all three filters is black; leaving here also avoids dividing by a zero
    // brightness below.
    if (!(v > 0.0)) {
        hsb = HSB(0.0, 0.0, 0.0);
        return;
    }
    double const brightness = v / 255.0;
    // Undoing the dimming brings the smallest density to 0, so the other two alone carry hue and
    // saturation.
    double const c = 255.0 - r / brightness;
    double const m = 255.0 - g / brightness;
    double const y = 255.0 - bl / brightness;
    double const most = std::max({c, m, y});
    hsb.brightness = brightness;
    hsb.saturation = most / 255.0;
    if (most == 0.0) {
        hsb.hue = 0.0;
        return;
    }
    // The order of the densities picks the 60 degree sector, and the middle one divided by the
    // largest gives the place within it.
    if (m > c) {
        if (y > c)
            hsb.hue = y > m ? 60.0 * (1.0 - m / most) : 60.0 * (5.0 + y / most);
        else
            hsb.hue = 60.0 * (5.0 - c / most);
    } else if (y > m) {
        hsb.hue = y > c ? 60.0 * (1.0 + c / most) : 60.0 * (3.0 - y / most);
    } else {
        hsb.hue = 60.0 * (3.0 + m / most);
    }
}

HSB CMYtoHSB(CMY const& cmy, Source const& source, ColourMatcher const* matcher)
{
    HSB hsb(0.0, 0.0, 1.0);
    if (!matcher) {
        CMYtoHSBUncalibrated(cmy, hsb);
        return hsb;
    }
    if (!matcher->can(ColourMatcher::MapsCmyToAb))
        return hsb;
    // The least dense filter sets the brightness: densities 51, 100 and 200 give (255 - 51) / 255
    // = 0.8.
    double const brightness = (255.0 - std::min({cmy.c, cmy.m, cmy.y})) / 255.0;
    AB ab;
    matcher->cmyToAb(cmy, ab);
    limitToGamut(source.getWhitePoint(), matcher->gamut(), ab);
    ABtoHS(ab, source, hsb);
    hsb.brightness = brightness;
    return hsb;
}

HSB levelsToHSB(std::vector<unsigned int> const& levels, Source const& source, ColourMatcher const* matcher)
{
    HSB hsb(0.0, 0.0, 0.0);
    if (!matcher || !matcher->can(ColourMatcher::MapsLevelsToAb))
        return hsb;
    AB ab;
    double brightness = 0.0;
    // If the levels give no colour, hue and saturation stay 0, but the brightness reported by the
    // matcher is still used.
    if (matcher->levelsToAb(levels, ab, brightness))
        ABtoHS(ab, source, hsb);
    hsb.brightness = brightness;
    return hsb;
}

std::vector<HSB> getHSBGamut(ColourMatcher const* matcher, Source const& source)
{
    std::vector<HSB> gamut(360, HSB(0.0, 0.0, 1.0));
    // Without a matcher the caller still gets 360 entries, all with saturation 0 and brightness 1.
    if (!G_LOGIC_ASSERT(matcher))
        return gamut;
    AB const white = source.getWhitePoint();
    AB ab;
    for (int h = 0; h < 360; ++h) {
        HStoAB(HSB(h, 1.0, 1.0), source, ab);
        limitToGamut(white, matcher->gamut(), ab);
        // The index is the hue asked for; limiting can move the point, so the hue stored there may
        // differ.
        ABtoHS(ab, source, gamut[std::size_t(h)]);
    }
    return gamut;
}

} // namespace ColourApi
