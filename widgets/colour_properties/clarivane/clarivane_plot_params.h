#pragma once

#include "clarivane_wavelength_axis.h"

namespace Clarivane {

// How a spectral plot is laid out and stroked; lengths in pixels. A plain
// value.
struct PlotParams
{
    WavelengthAxis axis;
    // Horizontal bands of the grid.
    int divisions = 1;
    double frameWidth = 1.0;
    // Grid lines, ticks and the emitter curves.
    double lineWidth = 1.0;
    double tickLength = 1.0;
};

} // namespace Clarivane
