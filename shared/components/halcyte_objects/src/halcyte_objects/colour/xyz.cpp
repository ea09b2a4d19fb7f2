/*
 * Does component-wise arithmetic on tristimulus values and converts them to chromaticities and to
 * a display colour.
 */
#include "xyz.h"

#include "ab.h"
#include "colour_mixing_p.h"
#include "hsb.h"
#include "hue_saturation.h"
#include "lxy.h"
#include "rgb.h"

#include <algorithm>

namespace ColourApi {

XYZ& XYZ::operator+=(XYZ const& other)
{
    X += other.X;
    Y += other.Y;
    Z += other.Z;
    return *this;
}

XYZ& XYZ::operator-=(XYZ const& other)
{
    X -= other.X;
    Y -= other.Y;
    Z -= other.Z;
    return *this;
}

XYZ& XYZ::operator*=(double k)
{
    X *= k;
    Y *= k;
    Z *= k;
    return *this;
}

XYZ& XYZ::operator/=(double k)
{
    X /= k;
    Y /= k;
    Z /= k;
    return *this;
}

AB XYZ::toAB() const
{
    // With X = Y = Z = 1 this is 19, which gives 4/19 = 0.2105 and 9/19 = 0.4737.
    double const denominator = X + 15.0 * Y + 3.0 * Z;
    return AB{4.0 * X / denominator, 9.0 * Y / denominator};
}

Lxy XYZ::toLxy() const
{
    double const sum = X + Y + Z;
    return Lxy(Y, X / sum, Y / sum);
}

RGB XYZ::toRGB(Source const& source) const
{
    // Brightness stays a constant 1 and only the chromaticity goes into ABtoHS, so scaling X, Y
    // and Z together does not change the colour, rounding aside.
    HSB hsb(0.0, 0.0, 1.0);
    ABtoHS(toAB(), source, hsb);
    CMY const cmy = hueSectorCmy(hsb);
    // Saturations above 1 (colours outside the hue boundary) push densities
    // past 255; the channel stops at 0.
    return RGB{255.0 - std::min(255.0, cmy.c), 255.0 - std::min(255.0, cmy.m), 255.0 - std::min(255.0, cmy.y)};
}

} // namespace ColourApi
