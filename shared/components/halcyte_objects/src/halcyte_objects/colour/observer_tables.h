#pragma once

namespace ColourApi {

// The x-bar, y-bar and z-bar colour-matching functions of the 10-degree
// observer at the 101 sample wavelengths of a Spectrum, followed by a 0.0
// that no computation reads.
extern double const xBar10Degree[102];
extern double const yBar10Degree[102];
extern double const zBar10Degree[102];

} // namespace ColourApi
