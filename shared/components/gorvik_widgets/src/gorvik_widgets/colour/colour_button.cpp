/*
 * Paints the colour swatch on top of the ordinary push button and keeps the tooltip matching the
 * colour and bit depth. Each setter returns early when nothing changes and otherwise refreshes
 * just what depends on its value.
 */
#include "colour_button.h"

#include <gorvik_gui/checkered_brush.h>
#include <gorvik_gui/dpi.h>

#include <QPainter>

#include <algorithm>

ColourButton::ColourButton(QWidget* parent) : TranslatableWidget(parent) {}

ColourButton::~ColourButton() = default;

void ColourButton::setColour(std::optional<ColourData> colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    retranslate();
    update();
}

void ColourButton::setBitDepth(uint8_t bitDepth)
{
    if (bitDepth == m_bitDepth)
        return;
    m_bitDepth = bitDepth;
    // The depth affects only the tooltip, so no repaint is requested.
    retranslate();
}

void ColourButton::setMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    update();
}

void ColourButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // Without a colour the button looks like a plain push button.
    if (!m_colour)
        return;
    double const m = Gorvik::dpiScaled(m_margin);
    QRectF const swatch(m, m, width() - 2 * m, height() - 2 * m);
    QPainter painter(this);
    if (m_colour->alpha != 65535)
        painter.fillRect(swatch, CheckeredBrush(10));
    painter.fillRect(swatch, m_colour->toQColor());
}

void ColourButton::nextCheckState()
{
    // Panels listen for this first emission; the ordinary one follows.
    emit clicked(false);
    QPushButton::nextCheckState();
}

void ColourButton::retranslate()
{
    if (!m_colour) {
        setToolTip(QString());
        return;
    }
    // Channels hold 16 bits: depth 8 shifts by 8 and shows 65535 as 255, depth 10 shifts by 6 and
    // shows 1023.
    int const shift = 16 - std::clamp<int>(m_bitDepth, 8, 16);
    setToolTip(tr("rgb(%1,%2,%3)")
                   .arg(m_colour->red >> shift)
                   .arg(m_colour->green >> shift)
                   .arg(m_colour->blue >> shift));
}
