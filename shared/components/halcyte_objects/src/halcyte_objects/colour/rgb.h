#pragma once

namespace ColourApi {

// A display colour, each channel 0 to 255.
struct RGB
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

} // namespace ColourApi
