#include "hue_saturation.h"

#include "ab.h"
#include "angles_p.h"
#include "hsb.h"
#include "hue_table.h"
#include "source.h"

#include <array>
#include <cmath>

namespace ColourApi {

namespace {

// The direction of p seen from the white point w, in degrees from 0 to 360.
double angleFrom(AB const& w, double a, double b)
{
    double angle = std::atan((b - w.b) / (a - w.a)) * 180.0 / ColourPi;
    if (w.a > a)
        angle += 180.0;
    else if (w.b > b)
        angle += 360.0;
    return angle;
}

double wrapDegrees(double angle)
{
    if (angle < 0.0)
        return angle + 360.0;
    if (angle > 360.0)
        return angle - 360.0;
    return angle;
}

} // namespace

void HStoAB(HSB const& hsb, Source const& source, AB& ab)
{
    HueTable const& table = hueTable();
    double const h = hsb.hue;
    for (std::size_t j = 0; j + 1 < table.size(); ++j) {
        HueRow const& lo = table[j];
        HueRow const& hi = table[j + 1];
        if (lo.hue <= h && h <= hi.hue) {
            double const t = (h - lo.hue) / (hi.hue - lo.hue);
            double const edgeA = lo.a + t * (hi.a - lo.a);
            double const edgeB = lo.b + t * (hi.b - lo.b);
            AB const white = source.getWhitePoint();
            ab.a = white.a + hsb.saturation * (edgeA - white.a);
            ab.b = white.b + hsb.saturation * (edgeB - white.b);
            return;
        }
    }
}

void ABtoHS(AB const& ab, Source const& source, HSB& hsb)
{
    HueTable const& table = hueTable();
    AB const w = source.getWhitePoint();
    // Angles are measured from the direction of 700 nm.
    double const reference = std::atan((table[1].b - w.b) / (table[1].a - w.a)) * 180.0 / ColourPi;

    // theta[k] is the angle of row k + 1.
    std::array<double, 78> theta{};
    theta[0] = 0.0;
    for (std::size_t row = 2; row <= 77; ++row)
        theta[row - 1] = wrapDegrees(angleFrom(w, table[row].a, table[row].b) - reference);
    theta[77] = 360.0;

    double const t = wrapDegrees(angleFrom(w, ab.a, ab.b) - reference);
    for (std::size_t k = 0; k + 1 < theta.size(); ++k) {
        if (!(theta[k] <= t && t <= theta[k + 1]))
            continue;
        HueRow const& a = table[k + 1];
        HueRow const& b = table[k + 2];
        double const pa = ab.a - a.a;
        double const pb = ab.b - a.b;
        double const wa = w.a - a.a;
        double const wb = w.b - a.b;
        double const ea = b.a - a.a;
        double const eb = b.b - a.b;
        // Where the line from the white through the point crosses the segment.
        double const u = (pa * wb - wa * pb) / (wb * ea + pa * eb - pb * ea - wa * eb);
        double hue = a.hue + u * (b.hue - a.hue);
        if (hue < 0.0)
            hue += 360.0;
        hsb.hue = hue;
        hsb.saturation = 1.0 - (pb * ea - pa * eb) / (wb * ea - wa * eb);
        hsb.brightness = 1.0;
        return;
    }
}

} // namespace ColourApi
