#include "whole_pixel_span.h"

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

std::optional<QRect> wholePixelSpan(QPainter* painter, QPointF const& from, QPointF const& to)
{
    QPaintEngine const* const engine = painter->paintEngine();
    QTransform const& matrix = painter->deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || matrix.type() > QTransform::TxScale ||
        painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    QPointF const a = matrix.map(from);
    QPointF const b = matrix.map(to);
    if (a.x() != std::floor(a.x()) || a.y() != std::floor(a.y()) || b.x() != std::floor(b.x()) ||
        b.y() != std::floor(b.y()))
        return std::nullopt;
    QPaintDevice const* const target = engine->paintDevice();
    QRectF const bounds(0, 0, target->width() - 1, target->height() - 1);
    if (!bounds.contains(a) || !bounds.contains(b))
        return std::nullopt;
    return QRect(QPoint(static_cast<int>(std::min(a.x(), b.x())), static_cast<int>(std::min(a.y(), b.y()))),
                 QPoint(static_cast<int>(std::max(a.x(), b.x())), static_cast<int>(std::max(a.y(), b.y()))));
}

void fillWholePixels(QPainter* painter, QRect const& device, QColor const& colour)
{
    // Mapped back through the device transform the corners land within
    // rounding of whole pixels, which the raster fill rounds to.
    painter->fillRect(painter->deviceTransform().inverted().mapRect(QRectF(device)), colour);
}
