/*
 * Works out which device pixels a stroke or fill will light, so that it can be laid as plain
 * rectangles. The queries first test the painter's state, then map the world points through the
 * device transform and judge the mapped coordinates. An empty optional or false means the painter
 * or the points do not meet the conditions. A span that is found goes to the fill functions, which
 * map it back to world coordinates because the painter applies its transform again.
 */
#include "whole_pixel_span.h"

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// A raster device under scale and translation only, unsmoothed, opaque and
// source over.
bool paintsPlainly(QPainter const& painter)
{
    QPaintEngine const* const engine = painter.paintEngine();
    // The transform types are ordered, so this admits identity, translation and scale, mirrored
    // scales included, and refuses rotation, shear and projection.
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.deviceTransform().type() <= QTransform::TxScale && !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool isWhole(QPointF const& point)
{
    return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
}

// The rectangle fill and the path fill part only within 1/128 pixel of a
// pixel centre; four times that keeps well clear of it.
bool clearOfPixelCentres(double coordinate)
{
    // Distance from the centre of the pixel the coordinate falls in: 3.0 gives 0.5 and passes,
    // 3.52 gives 0.02 and fails.
    double const offCentre = std::abs(coordinate - std::floor(coordinate) - 0.5);
    return offCentre >= 1.0 / 32;
}

bool clearOfPixelCentres(QPointF const& point)
{
    return clearOfPixelCentres(point.x()) && clearOfPixelCentres(point.y());
}

bool onDevice(QPaintEngine const& engine, QPointF const& point)
{
    QPaintDevice const* const target = engine.paintDevice();
    // The last pixel's index is the limit: at a width of 100, 99 passes and 99.5 does not.
    return point.x() >= 0 && point.y() >= 0 && point.x() <= target->width() - 1 && point.y() <= target->height() - 1;
}

// Whether the two coordinates are the same or at least a pixel apart.
bool apartOrEqual(double a, double b)
{
    return a == b || std::abs(a - b) >= 1;
}

QRect spanBetween(QPointF const& a, QPointF const& b)
{
    // QRect includes both corner points: (7, 2) and (3, 2) give columns 3 to 7 of row 2, width 5
    // and height 1.
    return QRect(QPoint(static_cast<int>(std::floor(std::min(a.x(), b.x()))),
                        static_cast<int>(std::floor(std::min(a.y(), b.y())))),
                 QPoint(static_cast<int>(std::floor(std::max(a.x(), b.x()))),
                        static_cast<int>(std::floor(std::max(a.y(), b.y())))));
}

} // namespace

std::optional<QRect> wholePixelSpan(QPainter* painter, QPointF const& from, QPointF const& to)
{
    // Has to come first: it also establishes that the paint engine dereferenced below is not null.
    if (!paintsPlainly(*painter))
        return std::nullopt;
    QPaintEngine const* const engine = painter->paintEngine();
    QTransform const& matrix = painter->deviceTransform();
    QPointF const a = matrix.map(from);
    QPointF const b = matrix.map(to);
    // The comparison is exact, so a corner that lands a hair off a whole pixel yields nothing.
    if (!isWhole(a) || !isWhole(b))
        return std::nullopt;
    if (!onDevice(*engine, a) || !onDevice(*engine, b))
        return std::nullopt;
    return spanBetween(a, b);
}

std::optional<QRect> pixelSpan(QPainter* painter, QPointF const& from, QPointF const& to)
{
    if (!paintsPlainly(*painter) || painter->testRenderHint(QPainter::Qt4CompatiblePainting))
        return std::nullopt;
    QTransform const& matrix = painter->deviceTransform();
    QPointF const a = matrix.map(from);
    QPointF const b = matrix.map(to);
    QPaintEngine const& engine = *painter->paintEngine();
    if (!apartOrEqual(a.x(), b.x()) || !apartOrEqual(a.y(), b.y()) || !onDevice(engine, a) || !onDevice(engine, b))
        return std::nullopt;
    return spanBetween(a, b);
}

bool fillsWholePixels(QPainter const& painter, QRectF const& rect)
{
    if (!paintsPlainly(painter))
        return false;
    QTransform const& matrix = painter.deviceTransform();
    QPointF const a = matrix.map(rect.topLeft());
    QPointF const b = matrix.map(rect.bottomRight());
    // Whole corners lie half a pixel from any centre, so they pass even under the Qt 4 compatible
    // rounding.
    if (isWhole(a) && isWhole(b))
        return true;
    return !painter.testRenderHint(QPainter::Qt4CompatiblePainting) && clearOfPixelCentres(a) &&
           clearOfPixelCentres(b);
}

std::optional<QRect> pathFillPixels(QPainter const& painter, QRectF const& rect)
{
    if (!paintsPlainly(painter) || painter.testRenderHint(QPainter::Qt4CompatiblePainting))
        return std::nullopt;
    QTransform const& matrix = painter.deviceTransform();
    // The two edges are rounded differently below, so a mirrored axis, which swaps them, is
    // refused.
    if (matrix.m11() <= 0 || matrix.m22() <= 0)
        return std::nullopt;
    QPointF const a = matrix.map(rect.topLeft());
    QPointF const b = matrix.map(rect.bottomRight());
    QPaintEngine const& engine = *painter.paintEngine();
    if (!onDevice(engine, a) || !onDevice(engine, b))
        return std::nullopt;
    auto const onGrid = [](double coordinate) { return std::round(coordinate * 64) / 64; };
    // The first pixel whose centre lies past the edge, and the last whose
    // centre lies on or before it.
    auto const after = [&](double edge) { return static_cast<int>(std::floor(onGrid(edge) - 0.5)) + 1; };
    // Edges at 2.5 and 5.5 light pixels 3 to 5. Edges at 2.6 and 3.4 hold no centre and give 3 to
    // 2, an empty QRect.
    auto const upTo = [&](double edge) { return static_cast<int>(std::floor(onGrid(edge) - 0.5)); };
    return QRect(QPoint(after(std::min(a.x(), b.x())), after(std::min(a.y(), b.y()))),
                 QPoint(upTo(std::max(a.x(), b.x())), upTo(std::max(a.y(), b.y()))));
}

void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour)
{
    // Mapped back through the device transform the corners land within
    // rounding of whole pixels, which the raster fill rounds to.
    fillWholePixels(painter, device, colour, painter->deviceTransform().inverted());
}

void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour, QTransform const& deviceToWorld)
{
    // QRectF takes the width, so pixels 3 to 7 become the area from 3 to 8 and the last pixel is
    // covered in full. The matrix must be the inverse of the painter's current device transform,
    // or the fill lands elsewhere.
    painter->fillRect(deviceToWorld.mapRect(QRectF(device)), colour);
}
