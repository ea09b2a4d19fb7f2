#pragma once

// The SMPTE ST 2084 (PQ) encoding curve.
namespace PQ {

// The inverse EOTF: a luminance in cd/m² to its signal value, 0 to 1 for 0
// to 10000 cd/m². Not clamped: callers clamp.
double oetf(double luminance);

} // namespace PQ
