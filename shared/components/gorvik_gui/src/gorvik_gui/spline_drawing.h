#pragma once

class CubicSplineCurve;
class QPainter;
class QPainterPath;
class QRect;

namespace Gorvik {

// The curve over inputs 0 to 1 across the rectangle, one point per pixel
// column: output 1 on the top edge, 0 one pixel below the bottom edge, values
// outside clamped. Empty for an invalid rectangle.
QPainterPath cubicSplineCurvePath(CubicSplineCurve const& curve, QRect const& rect);
// Draws that path with the painter's pen and brush.
void drawCubicSplineCurve(QPainter& painter, CubicSplineCurve const& curve, QRect const& rect);

} // namespace Gorvik
