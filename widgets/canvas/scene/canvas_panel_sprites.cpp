#include "canvas_panel_sprites.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

// At a fractional zoom the panels' places fall at every fraction of a pixel,
// which gives a few hundred layouts; zooming through many levels makes new
// ones. Past this many pixels all are let go together, as made again they
// look the same.
constexpr qint64 canvasPanelSpritesKeptPixels = 2 * 1024 * 1024;
// A larger panel's pixels cost more than its calls: it is drawn in parts.
constexpr qint64 canvasPanelSpritesLargest = 64 * 64;

std::size_t canvasPanelSpritesMix(std::size_t seed, quint64 value)
{
    return seed ^ (std::hash<quint64>()(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace

bool CanvasPanelSprites::Layout::operator==(Layout const& other) const
{
    return fill == other.fill && outline == other.outline && size == other.size && fillPixels == other.fillPixels &&
           stamp == other.stamp && stampSource == other.stampSource && stampAt == other.stampAt;
}

std::size_t CanvasPanelSprites::Hash::operator()(Layout const& layout) const
{
    std::size_t seed = canvasPanelSpritesMix(std::hash<quint64>()(layout.fill), layout.outline);
    for (int const v : {layout.size.width(), layout.size.height(), layout.fillPixels.left(), layout.fillPixels.top(),
                        layout.fillPixels.right(), layout.fillPixels.bottom(), layout.stampSource.left(),
                        layout.stampSource.top(), layout.stampSource.right(), layout.stampSource.bottom(),
                        layout.stampAt.x(), layout.stampAt.y()})
        seed = canvasPanelSpritesMix(seed, static_cast<quint64>(static_cast<qint64>(v)));
    return canvasPanelSpritesMix(seed, static_cast<quint64>(layout.stamp));
}

bool CanvasPanelSprites::suits(Layout const& layout)
{
    QRect const whole(QPoint(0, 0), layout.size);
    if (qint64(whole.width()) * whole.height() > canvasPanelSpritesLargest ||
        !QRgba64::fromRgba64(layout.fill).isOpaque() || !QRgba64::fromRgba64(layout.outline).isOpaque() ||
        whole.width() < 2 || whole.height() < 2)
        return false;
    if (!whole.contains(layout.fillPixels) || !layout.fillPixels.contains(whole.adjusted(1, 1, -1, -1)))
        return false;
    return layout.stamp == 0 || whole.contains(QRect(layout.stampAt, layout.stampSource.size()));
}

QImage const& CanvasPanelSprites::sprite(Layout const& layout, QImage const* stampImage)
{
    auto const found = m_sprites.find(layout);
    if (found != m_sprites.end())
        return found->second;
    qint64 const pixels = qint64(layout.size.width()) * layout.size.height();
    if (m_pixels + pixels > canvasPanelSpritesKeptPixels) {
        m_sprites.clear();
        m_pixels = 0;
    }
    m_pixels += pixels;
    // Laid on one scratch image, whose paint engine lasts, and copied out:
    // a new image for each layout would make an engine for each. Opaque,
    // with every pixel laid by the fill or the outline, the copy has no
    // alpha and is copied onto the device without blending.
    int const w = layout.size.width();
    int const h = layout.size.height();
    if (m_scratch.width() < w || m_scratch.height() < h) {
        m_scratch = QImage(std::max(w, m_scratch.width()), std::max(h, m_scratch.height()), QImage::Format_RGB32);
        m_scratch.fill(Qt::black);
    }
    {
        // The parts in the order the panel lays them: fill, marks, outline.
        QPainter painter(&m_scratch);
        painter.fillRect(layout.fillPixels, QColor::fromRgba64(QRgba64::fromRgba64(layout.fill)));
        if (layout.stamp != 0 && stampImage)
            painter.drawImage(layout.stampAt, *stampImage, layout.stampSource);
        QColor const outline = QColor::fromRgba64(QRgba64::fromRgba64(layout.outline));
        painter.fillRect(QRect(0, 0, w, 1), outline);
        painter.fillRect(QRect(0, h - 1, w, 1), outline);
        if (h > 2) {
            painter.fillRect(QRect(0, 1, 1, h - 2), outline);
            painter.fillRect(QRect(w - 1, 1, 1, h - 2), outline);
        }
    }
    return m_sprites.emplace(layout, m_scratch.copy(0, 0, w, h)).first->second;
}
