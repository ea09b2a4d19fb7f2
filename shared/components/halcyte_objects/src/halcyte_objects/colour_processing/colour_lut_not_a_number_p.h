#pragma once

#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The one NaN that every path of the tables gives for a colour that is not a
// number. Which NaN a sum of two NaNs gives (the processor keeps the one in
// its first operand) follows the order the compiler puts the operands in,
// which the language leaves to it: a colour's own NaN mixed with the one a
// table's 0·∞ makes came out as either, by compiler and by path. So every
// mix ends here, and the bits a colour gets no longer depend on the build.
namespace ColourLutNotANumber {

inline float single(float value)
{
    return std::isnan(value) ? std::numeric_limits<float>::quiet_NaN() : value;
}

#if defined(__SSE2__)
// The same for each lane.
inline __m128 single(__m128 values)
{
    __m128 const number = _mm_cmpord_ps(values, values);
    return _mm_or_ps(_mm_and_ps(number, values),
                     _mm_andnot_ps(number, _mm_set1_ps(std::numeric_limits<float>::quiet_NaN())));
}
#endif

} // namespace ColourLutNotANumber
