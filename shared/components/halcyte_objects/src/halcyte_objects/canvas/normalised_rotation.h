#pragma once

#include <cmath>

namespace Halcyte {

// Takes whole turns off a rotation above 180 degrees until it is 180 or less.
// Done arithmetically, since a huge or infinite value would never come down
// by repeated subtraction; infinity has no angle and becomes 0.
inline double normalisedRotation(double degrees)
{
    if (!(degrees > 180))
        return degrees;
    if (std::isinf(degrees))
        return 0;
    double const over = std::fmod(degrees - 180, 360);
    return over == 0 ? 180 : over - 180;
}

} // namespace Halcyte
