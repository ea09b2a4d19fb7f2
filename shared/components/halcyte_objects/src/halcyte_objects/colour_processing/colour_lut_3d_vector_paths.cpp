/*
 * Combines a process-wide atomic permission with the processor's support each time a path is asked
 * for, so a changed permission counts from the next query, not within a run.
 */
#include "colour_lut_3d_vector_paths_p.h"

#include "colour_lut_3d_avx2_p.h"
#include "colour_lut_3d_avx512_p.h"

#include <atomic>

namespace ColourLut3dVectorPaths {

namespace {

std::atomic<bool> s_avx2Allowed{true};
std::atomic<bool> s_avx512Allowed{true};

} // namespace

bool avx2()
{
    return s_avx2Allowed && ColourLut3dAvx2::supported();
}

bool avx512()
{
    return s_avx512Allowed && ColourLut3dAvx512::supported() && avx2();
}

void allowAvx2(bool allowed)
{
    s_avx2Allowed = allowed;
}

void allowAvx512(bool allowed)
{
    s_avx512Allowed = allowed;
}

} // namespace ColourLut3dVectorPaths
