#pragma once

#include "colour_corrector.h"
#include "colour_lut_3d_grid_p.h"

#include <cstddef>

namespace ColourLut3dAvx512 {

// Whether this processor and build run the AVX-512 path (looked up once);
// colour_lut_3d_vector_paths_p.h says whether runs take it.
bool supported();

// Interpolates the whole run, sixteen colours at a time and the last few
// under a mask, and returns how many colours it did: all of them, or none
// for a cube too large for 32-bit float offsets. Call only where
// supported().
std::size_t apply(ColourLut3dGrid const& grid, ColourCorrector::Colour const* in, ColourCorrector::Colour* out,
                  std::size_t count);

} // namespace ColourLut3dAvx512
