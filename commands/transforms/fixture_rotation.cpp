#include <commands/transforms/fixture_rotation.h>

#include <cmath>

namespace HalcyteOperations {

double normalisedRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    // One remainder first, so that a large angle takes no long loop.
    double angle = std::fmod(degrees, 360.0);
    while (angle <= -180.0)
        angle += 360.0;
    while (angle > 180.0)
        angle -= 360.0;
    return angle;
}

} // namespace HalcyteOperations
