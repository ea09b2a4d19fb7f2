#pragma once

namespace ColourApi {

struct AB;
struct Lxy;
struct RGB;
class Source;

// CIE tristimulus values. Spectra yield them unnormalised, so only their
// ratios carry meaning.
struct XYZ
{
    XYZ() = default;
    XYZ(double x, double y, double z)
        : X(x)
        , Y(y)
        , Z(z)
    {
    }

    XYZ& operator+=(XYZ const& other);
    XYZ& operator-=(XYZ const& other);
    XYZ& operator*=(double k);
    XYZ& operator/=(double k);

    // u' = 4X / (X + 15Y + 3Z), v' = 9Y / (X + 15Y + 3Z).
    AB toAB() const;
    // (Y, X / (X + Y + Z), Y / (X + Y + Z)).
    Lxy toLxy() const;
    // The colour's hue and saturation relative to the source's white, shown at
    // full brightness; every channel lies in 0 to 255.
    RGB toRGB(Source const& source) const;

    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

} // namespace ColourApi
