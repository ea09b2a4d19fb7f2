#pragma once

#include <QPointF>
#include <QRect>

#include <optional>

class QColor;
class QPainter;
class QRectF;
class QTransform;

// The device pixels from one point to another, both included, when the
// painter draws them plainly on whole pixels: a raster device, scale and
// translation only, unsmoothed, opaque, source over, both points on whole
// device pixels and on the device itself. There a 1-pixel cosmetic stroke
// along the span's edges lights exactly those pixels, so it can be laid as
// rectangle fills instead of walking the stroker pixel by pixel; a stroke the
// device clips can leave out an end pixel, hence the last condition. Empty
// otherwise.
std::optional<QRect> wholePixelSpan(QPainter* painter, QPointF const& from, QPointF const& to);

// The device pixels under two points, both included, when an unsmoothed
// 1-pixel cosmetic stroke through them lights just those: painted plainly as
// for wholePixelSpan and without the Qt 4 compatible rounding, both points on
// the device, and at least a pixel apart along each axis on which they
// differ. There the stroker puts a point on the pixel under it, so a stroke
// of the rectangle with the points as opposite corners lights the span's
// edge pixels, and a square-capped line between points on one device row or
// column lights the span; a shorter stroke can be dropped. Measured so at
// every 1/64 pixel of offset. On whole pixels this is wholePixelSpan.
std::optional<QRect> pixelSpan(QPainter* painter, QPointF const& from, QPointF const& to);

// Whether a solid fill of the rectangle lights the same pixels, with the same
// colour, as a fill of its path: painted plainly as for wholePixelSpan, with
// the corners on whole device pixels or, without the Qt 4 compatible
// rounding, each corner at least 1/32 pixel off the pixel centres along each
// axis. Both fills light the pixels whose centres the rectangle covers; only
// a corner within rounding of a pixel centre splits them, as the rectangle
// fill rounds it one way and the path's scan conversion, on a 1/64 pixel
// grid, the other. Whole world corners are not enough: under a fractional
// pixel ratio they can land a hair off a half pixel. A fill clipped by the
// device is clipped alike either way.
bool fillsWholePixels(QPainter const& painter, QRectF const& rect);

// The device pixels a solid fill of the rectangle's path lights, wherever
// its corners fall: painted plainly as for pixelSpan, unmirrored, with the
// corners on the device. The scan conversion rounds the corners to the
// nearest 1/64 pixel and lights the pixels whose centres lie below and right
// of the top left corner and up to the bottom right one, edges included
// there; measured so at every 1/64 pixel of offset and at hairs around the
// pixel centres. An empty rectangle when it lights none; nothing where the
// painter may fill otherwise.
std::optional<QRect> pathFillPixels(QPainter const& painter, QRectF const& rect);

// Fills the device rectangle with the colour under the painter's state, as
// a rectangle of wholePixelSpan or pixelSpan.
void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour);
// The same with the inverse of the painter's device transform given, for
// callers laying many rectangles under one transform.
void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour, QTransform const& deviceToWorld);
