/*
 * Scales filter densities in place, without clamping the results to 0 to 255.
 */
#include "cmy.h"

namespace ColourApi {

void CMY::scaleSaturation(double k)
{
    c *= k;
    m *= k;
    y *= k;
}

void CMY::scaleBrightness(double k)
{
    c = 255.0 - k * (255.0 - c);
    m = 255.0 - k * (255.0 - m);
    y = 255.0 - k * (255.0 - y);
}

} // namespace ColourApi
