#include "canvas_panel_sprites.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

// At a fractional zoom the panels' places fall at every fraction of a pixel,
// which gives a few hundred layouts, and zooming makes new ones: the sheet
// holds a few thousand panels of a few hundred pixels.
constexpr int canvasPanelSpritesSheetSide = 1024;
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

QRect CanvasPanelSprites::place(QSize const& size)
{
    if (m_shelf.x() + size.width() > m_sheet.width()) {
        m_shelf = QPoint(0, m_shelf.y() + m_shelfHeight);
        m_shelfHeight = 0;
    }
    if (m_shelf.y() + size.height() > m_sheet.height())
        return QRect();
    QRect const placed(m_shelf, size);
    m_shelf.rx() += size.width();
    m_shelfHeight = std::max(m_shelfHeight, size.height());
    return placed;
}

void CanvasPanelSprites::draw(QPainter* painter, QPoint const& at, Layout const& layout, QImage const* stampImage)
{
    if (!m_lastPlace.isEmpty() && layout == m_lastLayout) {
        painter->drawImage(at, m_sheet, m_lastPlace);
        return;
    }
    auto found = m_places.find(layout);
    if (found == m_places.end()) {
        if (m_sheet.isNull()) {
            m_sheet = QImage(canvasPanelSpritesSheetSide, canvasPanelSpritesSheetSide, QImage::Format_RGB32);
            m_sheet.fill(Qt::black);
        }
        QRect placed = place(layout.size);
        if (placed.isEmpty()) {
            m_places.clear();
            m_lastPlace = QRect();
            m_shelf = QPoint();
            m_shelfHeight = 0;
            placed = place(layout.size);
        }
        // Opaque, with every pixel laid by the fill or the outline, the
        // image has no alpha and is copied onto the device without blending.
        QPainter sheet(&m_sheet);
        sheet.setClipRect(placed);
        sheet.translate(placed.topLeft());
        // The parts in the order the panel lays them: fill, marks, outline.
        sheet.fillRect(layout.fillPixels, QColor::fromRgba64(QRgba64::fromRgba64(layout.fill)));
        if (layout.stamp != 0 && stampImage)
            sheet.drawImage(layout.stampAt, *stampImage, layout.stampSource);
        QColor const outline = QColor::fromRgba64(QRgba64::fromRgba64(layout.outline));
        int const w = layout.size.width();
        int const h = layout.size.height();
        sheet.fillRect(QRect(0, 0, w, 1), outline);
        sheet.fillRect(QRect(0, h - 1, w, 1), outline);
        if (h > 2) {
            sheet.fillRect(QRect(0, 1, 1, h - 2), outline);
            sheet.fillRect(QRect(w - 1, 1, 1, h - 2), outline);
        }
        found = m_places.emplace(layout, placed).first;
    }
    m_lastLayout = layout;
    m_lastPlace = found->second;
    painter->drawImage(at, m_sheet, found->second);
}
