#pragma once

namespace ColourApi {

// Filter densities of a subtractive colour mixer, 0 (no filter) to 255 (full filter).
struct CMY
{
    CMY() = default;
    CMY(double cyan, double magenta, double yellow)
        : c(cyan)
        , m(magenta)
        , y(yellow)
    {
    }

    // Multiplies every density by k.
    void scaleSaturation(double k);
    // Dims the light by k: each density becomes 255 - k (255 - density).
    void scaleBrightness(double k);

    double c = 0.0;
    double m = 0.0;
    double y = 0.0;
};

} // namespace ColourApi
