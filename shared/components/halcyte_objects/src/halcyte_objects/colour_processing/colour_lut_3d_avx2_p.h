#pragma once

#include "colour_corrector.h"

#include <cstddef>

// A full cube of ColourLut3dData as its vector paths read it, set up once
// per run: the SSE2 path one colour at a time, the AVX2 path eight at once.
// Both give the bits of the scalar interpolation.
struct ColourLut3dGrid {
    // n·n·n colours of three packed floats, then one spare entry.
    float const* cube = nullptr;
    std::size_t n = 0;
    float minimum[3] = {0.0f, 0.0f, 0.0f};
    float maximum[3] = {1.0f, 1.0f, 1.0f};
    float range[3] = {1.0f, 1.0f, 1.0f};
    // A division by a power of two whose reciprocal is a normal float gives
    // the bits of the multiplication by that reciprocal. So, where every
    // range is such a power, values are scaled by reciprocalRange instead of
    // divided by range...
    bool multiplyByReciprocalRange = false;
    float reciprocalRange[3] = {1.0f, 1.0f, 1.0f};
    // ...and where n − 1 is one (17, 33, 65 points), the fraction within a
    // cell is scaled by n − 1 instead of divided by the step 1/(n − 1).
    bool multiplyByScale = false;
    float scale = 1.0f;
    float step = 1.0f;
};

namespace ColourLut3dAvx2 {

// Whether this processor and build run the AVX2 paths (looked up once).
bool supported();
// Whether runs take the AVX2 paths: supported and allowed (the default).
bool enabled();
// Allows or forbids the AVX2 paths, so that tests reach the SSE2 ones too.
void setAllowed(bool allowed);

// Interpolates whole blocks of eight colours from the start of the run and
// returns how many colours it did: every whole block; fewer when a block has
// a colour that no tetrahedron takes, a block the caller then does one
// colour at a time; none for a cube too large for 32-bit float offsets.
// Call only where supported().
std::size_t apply(ColourLut3dGrid const& grid, ColourCorrector::Colour const* in, ColourCorrector::Colour* out,
                  std::size_t count);

// out[i] = in[i]·keep + out[i]·strength over count floats, eight at a time:
// the same operations on each float as one at a time. Call only where
// supported().
void mixFloats(float const* in, float* out, std::size_t count, float keep, float strength);

} // namespace ColourLut3dAvx2
