/*
 * Blends two colours by proportion and alpha, and turns a colour grey in integer arithmetic.
 */
#include "colour_blend.h"

#include <QColor>

namespace Gorvik {

QColor alphaBlend(QColor const& a, QColor const& b, double t)
{
    if (t <= 0.0)
        return b;
    if (t >= 1.0)
        return a;
    double const alphaA = a.alphaF();
    double const alphaB = b.alphaF();
    double const alpha = (1.0 - t) * alphaB + t * alphaA;
    // Keeps the division in mix from dividing by zero.
    if (alpha == 0.0)
        return QColor(Qt::transparent);
    // Opaque red over a fully transparent colour at t 0.5 gives alpha 0.5 and red 0.5 / 0.5 = 1:
    // the transparent colour does not tint it.
    auto const mix = [&](double ca, double cb) { return (ca * alphaA * t + cb * alphaB * (1.0 - t)) / alpha; };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), alpha);
}

QColor toGreyscale(QColor const& colour)
{
    int const grey = (11 * colour.red() + 16 * colour.green() + 5 * colour.blue()) / 32;
    return QColor(grey, grey, grey, colour.alpha());
}

} // namespace Gorvik
