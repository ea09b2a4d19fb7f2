#pragma once

#include "colour_corrector.h"
#include "colour_lut_3d_grid_p.h"

#include <cstddef>

namespace ColourLut3dAvx2 {

// Whether this processor and build run the AVX2 paths (looked up once);
// colour_lut_3d_vector_paths_p.h says whether runs take them.
bool supported();

// Interpolates whole blocks of eight colours from the start of the run and
// returns how many colours it did: every whole block; fewer when a block has
// a colour that no tetrahedron takes, a block the caller then does one
// colour at a time; none for a cube too large for 32-bit float offsets.
// Call only where supported().
std::size_t apply(ColourLut3dGrid const& grid, ColourCorrector::Colour const* in, ColourCorrector::Colour* out,
                  std::size_t count);

// out[i] = in[i]·keep + out[i]·strength over count floats, eight at a time:
// the same operations on each float as one at a time, a NaN as the tables'
// one (colour_lut_not_a_number_p.h). Call only where supported().
void mixFloats(float const* in, float* out, std::size_t count, float keep, float strength);

} // namespace ColourLut3dAvx2
