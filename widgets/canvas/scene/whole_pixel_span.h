#pragma once

#include <QPointF>
#include <QRect>

#include <optional>

class QColor;
class QPainter;
class QRectF;

// The device pixels from one point to another, both included, when the
// painter draws them plainly on whole pixels: a raster device, scale and
// translation only, unsmoothed, opaque, source over, both points on whole
// device pixels and on the device itself. There a 1-pixel cosmetic stroke
// along the span's edges lights exactly those pixels, so it can be laid as
// rectangle fills instead of walking the stroker pixel by pixel; a stroke the
// device clips can leave out an end pixel, hence the last condition. Empty
// otherwise.
std::optional<QRect> wholePixelSpan(QPainter* painter, QPointF const& from, QPointF const& to);

// Whether a solid fill of the rectangle lights the same pixels, with the same
// colour, as a fill of its path: painted plainly as for wholePixelSpan, with
// the corners on whole device pixels. Whole world corners are not enough:
// under a fractional pixel ratio they can land a hair off a half pixel,
// which the rectangle fill rounds one way and the path's scan conversion the
// other. A fill clipped by the device is clipped alike either way.
bool fillsWholePixels(QPainter const& painter, QRectF const& rect);

// Fills the device rectangle with the colour under the painter's state, as
// a rectangle of wholePixelSpan.
void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour);
