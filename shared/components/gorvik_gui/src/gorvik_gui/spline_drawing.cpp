/*
 * Samples a curve once per pixel column into a path of straight segments, which the drawing
 * function hands to the painter.
 */
#include "spline_drawing.h"

#include <gorvik_core/math/cubic_spline_curve.h>

#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <algorithm>

namespace Gorvik {

QPainterPath cubicSplineCurvePath(CubicSplineCurve const& curve, QRect const& rect)
{
    QPainterPath path;
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return path;
    int const w = rect.right() - rect.left() + 1;
    int const h = rect.bottom() - rect.top() + 1;
    for (int i = 0; i < w; ++i) {
        // The input stops short of 1: at a width of 4 the columns take 0, 0.25, 0.5 and 0.75.
        double const v = std::clamp(curve.interpolate(double(i) / w), 0.0, 1.0);
        // Painter y grows downwards, hence 1 - v: with top 0 and h 100, an output of 0.25 lies at
        // y 75.
        QPointF const point(rect.left() + i, rect.top() + (1.0 - v) * h);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

void drawCubicSplineCurve(QPainter& painter, CubicSplineCurve const& curve, QRect const& rect)
{
    painter.drawPath(cubicSplineCurvePath(curve, rect));
}

} // namespace Gorvik
