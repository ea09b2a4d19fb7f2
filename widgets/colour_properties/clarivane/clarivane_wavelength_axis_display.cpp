/*
 * Paints the wavelength labels and the axis title from a kept pixmap. A resize or retranslation
 * sets the pixmap to null, and the next paint event renders it again before copying it.
 */
#include "clarivane_wavelength_axis_display.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace Clarivane {

WavelengthAxisDisplay::WavelengthAxisDisplay(WavelengthAxis const& axis, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_axis(axis)
{
    setContentsMargins(0, 0, 0, 0);
}

WavelengthAxisDisplay::~WavelengthAxisDisplay() = default;

void WavelengthAxisDisplay::retranslate()
{
    m_labelImage = QPixmap();
    // Room for two lines of 1.25 font heights, the line height renderLabels uses: a font height of
    // 16 gives 40 pixels, 20 for the labels and 20 for the title.
    setFixedHeight(static_cast<int>(fontMetrics().height() * 1.25 * 2));
    update();
}

void WavelengthAxisDisplay::resizeEvent(QResizeEvent* event)
{
    m_labelImage = QPixmap();
    TranslatableWidget<QWidget, Ui::NoForm>::resizeEvent(event);
}

void WavelengthAxisDisplay::paintEvent(QPaintEvent*)
{
    if (m_labelImage.isNull())
        m_labelImage = renderLabels();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_labelImage);
}

QPixmap WavelengthAxisDisplay::renderLabels() const
{
    int const w = width(), h = height();
    QPixmap labels(std::max(w, 1), std::max(h, 1));
    labels.fill(palette().color(QPalette::Base));
    QPainter painter(&labels);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    QFontMetrics const metrics(font());
    int const c = metrics.horizontalAdvance(QStringLiteral(" 000 "));
    int const m = static_cast<int>(metrics.height() * 1.25);
    // With an interval of 0 the loop below would never advance.
    if (m_axis.tickInterval > 0) {
        // The extra 0.5 nm keeps a label that falls on the maximum. From 400 to 700 with ticks
        // every 50, the labels are 400, 500, 600 and 700.
        for (double wavelength = m_axis.firstTick; wavelength < m_axis.maximum + 0.5;
             wavelength += 2 * m_axis.tickInterval) {
            // Centres the box on its tick, then moves it inside the picture and aligns the text to
            // the edge it met. With w 300 and c 40 on that axis, 400 gives left -20, so the box
            // starts at 0, left-aligned; 700 gives 280, past last (259), so it starts at 259,
            // right-aligned.
            int const left = static_cast<int>(m_axis.toPixel(wavelength, w)) - c / 2;
            int const last = w - 1 - c;
            int const boxLeft = std::max(0, std::min(left, last));
            int alignment = Qt::AlignCenter;
            if (left < 0)
                alignment = Qt::AlignLeft | Qt::AlignVCenter;
            else if (left > last)
                alignment = Qt::AlignRight | Qt::AlignVCenter;
            painter.drawText(QRect(boxLeft, 0, c, m), alignment, QString::number(wavelength, 'g', 6));
        }
    }
    // A unit, the same in every language.
    painter.drawText(QRect(0, m, w, m), Qt::AlignCenter, QStringLiteral("Wavelength (nm)"));
    return labels;
}

} // namespace Clarivane
