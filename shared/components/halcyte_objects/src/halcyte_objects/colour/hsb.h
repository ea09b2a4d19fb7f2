#pragma once

namespace ColourApi {

// Hue in degrees, saturation (0 at the white point, 1 on the hue boundary)
// and brightness (0 to 1).
struct HSB
{
    HSB() = default;
    HSB(double h, double s, double b)
        : hue(h)
        , saturation(s)
        , brightness(b)
    {
    }

    double hue = 0.0;
    double saturation = 0.0;
    double brightness = 1.0;
};

} // namespace ColourApi
