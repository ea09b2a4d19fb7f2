#pragma once

namespace Clarivane {

// The wavelength span across a plot and where its grid lines and ticks
// fall, all in nm. A plain value.
struct WavelengthAxis
{
    double minimum = 0.0;
    double maximum = 0.0;
    double firstTick = 0.0;
    double tickInterval = 0.0;

    // The x of a wavelength across `width` pixels, unrounded.
    double toPixel(double wavelength, int width) const
    {
        return (wavelength - minimum) / (maximum - minimum) * width;
    }
    double toWavelength(int pixel, int width) const { return minimum + (maximum - minimum) * pixel / width; }
};

} // namespace Clarivane
