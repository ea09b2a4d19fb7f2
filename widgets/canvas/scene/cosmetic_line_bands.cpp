/*
 * The constructor decides once whether the painter qualifies and, if so, stores the rectangles to
 * clip to; drawLine() then picks the path for each line by the current pen and render hints. The
 * clip is examined only at construction, so the caller must set none of its own while using this
 * object: drawLine() replaces the clip and then turns it off.
 */
#include "cosmetic_line_bands.h"

#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <cmath>

CosmeticLineBands::CosmeticLineBands(QPainter* painter)
    : m_painter(painter)
{
    QPaintEngine* const engine = painter->paintEngine();
    QPaintDevice const* const target = engine ? engine->paintDevice() : nullptr;
    if (!target || engine->type() != QPaintEngine::Raster || target->devType() != QInternal::Image ||
        painter->hasClipping())
        return;
    QImage::Format const format = static_cast<QImage const*>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return;
    QTransform const& world = painter->worldTransform();
    QTransform const& device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != world.m11() || device.m22() != world.m22())
        return;
    double const dx = device.dx() - world.dx();
    double const dy = device.dy() - world.dy();
    // The offset is stored in whole pixels, so a fractional one cannot be represented.
    if (dx != std::floor(dx) || dy != std::floor(dy))
        return;
    QRegion const region = engine->systemClip();
    QRect const whole(0, 0, target->width(), target->height());
    // An empty system clip means no restriction, so the whole image becomes the one band.
    for (QRect const& band : region.isEmpty() ? QRegion(whole) : region)
        m_bands.append(band & whole);
    m_offset = QPoint(static_cast<int>(dx), static_cast<int>(dy));
    m_banded = true;
}

void CosmeticLineBands::drawLine(QLineF const& line)
{
    QPen const& pen = m_painter->pen();
    if (!m_banded || !pen.isCosmetic() || pen.widthF() > 1 || m_painter->testRenderHint(QPainter::Antialiasing)) {
        m_painter->drawLine(line);
        return;
    }
    // The line's reach on the device, with room for its caps and rounding.
    QTransform const& device = m_painter->deviceTransform();
    // The margin also keeps a horizontal or vertical line's rectangle from being empty, which
    // intersects() would never match.
    QRectF const reach = QRectF(device.map(line.p1()), device.map(line.p2())).normalized().adjusted(-2, -2, 2, 2);
    QTransform const world = m_painter->worldTransform();
    bool clipped = false;
    for (QRect const& band : m_bands) {
        if (!reach.intersects(QRectF(band)))
            continue;
        // setClipRect() works through the world transform, while the bands are in device pixels;
        // hence the identity while the clip is set. With an offset of (-100, -50), the band at (0,
        // 0) is clipped at (100, 50). Each new clip replaces the one before.
        m_painter->setWorldTransform(QTransform());
        m_painter->setClipRect(band.translated(-m_offset));
        m_painter->setWorldTransform(world);
        clipped = true;
        m_painter->drawLine(line);
    }
    // What follows is drawn unclipped, as before.
    if (clipped)
        m_painter->setClipping(false);
}
