#pragma once

#include <array>
#include <cstddef>

namespace ColourApi {

// One point of the hue boundary in u'v' with its hue in degrees.
struct HueRow
{
    double a;
    double b;
    double hue;
};

// The hue boundary: rows 1 to 76 are the spectral locus from 700 nm down to
// 400 nm in 4 nm steps; rows 0 and 77 are the purple-line point P a quarter
// of the way from 400 nm to 700 nm, row 78 repeats 700 nm. Hue runs from -60
// (row 0) through 0 (700 nm), 60 (576 nm), 120 (516 nm), 180 (484 nm), 240
// (400 nm) and 300 (P) to 360 (row 78), growing with arc length in between.
using HueTable = std::array<HueRow, 79>;

// Computes the hue boundary from the observer tables.
HueTable buildHStoABTable();

// The process-wide hue boundary, built on first use and read-only afterwards,
// so that it can be read from any thread.
HueTable const& hueTable();

// Builds the shared colour tables; called once at start-up so that the first
// conversion does not pay for it.
void initialise();

} // namespace ColourApi
