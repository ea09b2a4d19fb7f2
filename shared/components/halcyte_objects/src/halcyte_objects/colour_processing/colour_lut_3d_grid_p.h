#pragma once

#include <cstddef>
#include <limits>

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

    // Whether every float offset into the cube fits a 32-bit lane, as the
    // AVX2 and AVX-512 paths keep them.
    bool hasLaneOffsets() const
    {
        return n >= 2 && n <= 1000 && 3 * n * n * n < std::size_t(std::numeric_limits<int>::max());
    }
};
