#pragma once

namespace ColourApi {

struct XYZ;

// Luminance L (equal to Y) with the chromaticity coordinates x and y.
struct Lxy
{
    Lxy() = default;
    Lxy(double luminance, double cx, double cy)
        : L(luminance)
        , x(cx)
        , y(cy)
    {
    }

    Lxy& operator+=(Lxy const& other);
    Lxy& operator-=(Lxy const& other);
    Lxy& operator*=(double k);
    Lxy& operator/=(double k);

    // (L x / y, L, L (1 - x - y) / y).
    XYZ toXYZ() const;

    double L = 0.0;
    double x = 0.0;
    double y = 0.0;
};

} // namespace ColourApi
