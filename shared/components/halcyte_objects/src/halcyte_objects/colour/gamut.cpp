#include "gamut.h"

#include "ab.h"
#include "angles_p.h"

#include <cmath>
#include <limits>

namespace ColourApi {

namespace {

// The direction of p seen from the white point w, in radians from 0 to 2 pi.
double angleFrom(AB const& w, AB const& p)
{
    double angle = std::atan((p.b - w.b) / (p.a - w.a));
    if (w.a > p.a)
        angle += ColourPi;
    else if (w.b > p.b)
        angle += ColourTwoPi;
    return angle;
}

} // namespace

double distanceFromWhitePoint(AB const& white, std::vector<AB> const& gamut, AB const& point)
{
    double const none = std::numeric_limits<double>::infinity();
    std::size_t const n = gamut.size();
    if (n < 2)
        return none;
    // The white has no direction of its own; it is the centre of every gamut.
    if (point.a == white.a && point.b == white.b)
        return 0.0;

    double thetaPoint = angleFrom(white, point);
    double thetaPrevious = angleFrom(white, gamut[0]);
    for (std::size_t i = 1; i <= n; ++i) {
        double thetaCurrent = angleFrom(white, gamut[i % n]);
        // Unwrap the angles once the walk passes 2 pi.
        if (thetaPrevious > thetaCurrent) {
            thetaCurrent += ColourTwoPi;
            if (thetaPrevious > thetaPoint)
                thetaPoint += ColourTwoPi;
        }
        if (thetaPoint > thetaPrevious && thetaCurrent >= thetaPoint) {
            AB const& a = gamut[i - 1];
            AB const& b = gamut[i % n];
            double const ea = b.a - a.a;
            double const eb = b.b - a.b;
            return 1.0 - (ea * (point.b - a.b) - eb * (point.a - a.a)) / (ea * (white.b - a.b) - eb * (white.a - a.a));
        }
        thetaPrevious = thetaCurrent;
    }
    return none;
}

bool limitToGamut(AB const& white, std::vector<AB> const& gamut, AB& point)
{
    double const distance = distanceFromWhitePoint(white, gamut, point);
    if (!(distance > 1.0))
        return true;
    // A little inside, so that the device is never asked for its very edge.
    double const scale = 1.00001 * distance;
    point.a = white.a + (point.a - white.a) / scale;
    point.b = white.b + (point.b - white.b) / scale;
    return false;
}

} // namespace ColourApi
