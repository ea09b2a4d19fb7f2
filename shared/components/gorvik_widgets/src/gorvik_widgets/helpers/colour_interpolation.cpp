/*
 * Blends two colours, settling equal colours and a t at or beyond either end before it looks at
 * invalid colours and mixes channels.
 */
#include "colour_interpolation.h"

#include <QColor>

namespace Gorvik {

QColor interpolateColour(QColor const& from, QColor const& to, double t)
{
    if (from == to || t <= 0.0)
        return from;
    if (t >= 1.0)
        return to;
    if (!from.isValid()) {
        QColor result = to;
        if (to.isValid())
            result.setAlphaF(t);
        return result;
    }
    if (!to.isValid()) {
        QColor result = from;
        result.setAlphaF(1.0 - t);
        return result;
    }
    // For example, red from 0.2 to 0.6 at t = 0.25 gives 0.3.
    auto const mix = [t](double a, double b) { return a + (b - a) * t; };
    QColor result;
    result.setRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                   mix(from.alphaF(), to.alphaF()));
    return result;
}

} // namespace Gorvik
