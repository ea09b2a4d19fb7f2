/*
 * Computes the PQ signal; at 10000 cd/m², p is 1 and the quotient is 19.6875 / 19.6875, giving 1.
 */
#include "pq.h"

#include <cmath>

namespace PQ {

double oetf(double luminance)
{
    constexpr double m1 = 0.1593017578125;
    constexpr double m2 = 78.84375;
    constexpr double c1 = 0.8359375;
    constexpr double c2 = 18.8515625;
    constexpr double c3 = 18.6875;
    // The luminance must not be negative, as a fractional power of it is NaN.
    double const p = std::pow(luminance / 10000.0, m1);
    return std::pow((c1 + c2 * p) / (1.0 + c3 * p), m2);
}

} // namespace PQ
