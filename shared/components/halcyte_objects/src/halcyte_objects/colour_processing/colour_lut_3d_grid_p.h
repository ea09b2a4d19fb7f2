#pragma once

#include <cstddef>

// A full cube of ColourLut3dData as its vector paths read it, set up once
// per run: the SSE2 path one colour at a time, the AVX2 path eight and the
// AVX-512 path sixteen at once. All give the bits of the scalar
// interpolation.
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
