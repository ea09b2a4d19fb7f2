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
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.deviceTransform().type() <= QTransform::TxScale && !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool isWhole(QPointF const& point)
{
    return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
}

} // namespace

std::optional<QRect> wholePixelSpan(QPainter* painter, QPointF const& from, QPointF const& to)
{
    if (!paintsPlainly(*painter))
        return std::nullopt;
    QPaintEngine const* const engine = painter->paintEngine();
    QTransform const& matrix = painter->deviceTransform();
    QPointF const a = matrix.map(from);
    QPointF const b = matrix.map(to);
    if (!isWhole(a) || !isWhole(b))
        return std::nullopt;
    QPaintDevice const* const target = engine->paintDevice();
    QRectF const bounds(0, 0, target->width() - 1, target->height() - 1);
    if (!bounds.contains(a) || !bounds.contains(b))
        return std::nullopt;
    return QRect(QPoint(static_cast<int>(std::min(a.x(), b.x())), static_cast<int>(std::min(a.y(), b.y()))),
                 QPoint(static_cast<int>(std::max(a.x(), b.x())), static_cast<int>(std::max(a.y(), b.y()))));
}

bool fillsWholePixels(QPainter const& painter, QRectF const& rect)
{
    QTransform const& matrix = painter.deviceTransform();
    return paintsPlainly(painter) && isWhole(matrix.map(rect.topLeft())) && isWhole(matrix.map(rect.bottomRight()));
}

void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour)
{
    // Mapped back through the device transform the corners land within
    // rounding of whole pixels, which the raster fill rounds to.
    painter->fillRect(painter->deviceTransform().inverted().mapRect(QRectF(device)), colour);
}
