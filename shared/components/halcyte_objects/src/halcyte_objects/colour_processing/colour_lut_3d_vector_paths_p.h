#pragma once

// Which vector paths runs of 3D tables take: each where the processor has it
// and it is allowed (the default). Tests forbid one to reach the narrower
// paths on a processor that has it. AVX-512 is taken only where AVX2 is, so
// that forbidding AVX2 still reaches the SSE2 path. All paths give the bits
// of the scalar interpolation.
namespace ColourLut3dVectorPaths {

bool avx2();
bool avx512();
void allowAvx2(bool allowed);
void allowAvx512(bool allowed);

} // namespace ColourLut3dVectorPaths
