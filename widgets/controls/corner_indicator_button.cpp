/*
 * Paints the plain tool button first and then, for corner style 0, lays the status tab over it.
 * paintEvent does all the measuring from the icon's right edge and hands finished positions to the
 * three paint helpers. The mouse handlers never call the base class, so the pressed look is kept
 * by hand: a press sets m_pressed and the down state, a move makes the down state follow the
 * pointer, and a release clears it and reports the click.
 */
#include "corner_indicator_button.h"

#include <gorvik_core/math/geometry.h>
#include <gorvik_gui/dpi.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

CornerIndicatorButton::CornerIndicatorButton(QWidget* parent)
    : QToolButton(parent)
{
}

void CornerIndicatorButton::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void CornerIndicatorButton::setCornerIndicatorText(QString const& text)
{
    if (m_cornerIndicatorText == text)
        return;
    m_cornerIndicatorText = text;
    update();
}

void CornerIndicatorButton::setCornerStyle(CornerStyle style)
{
    m_cornerStyle = style;
    update();
}

QPoint CornerIndicatorButton::calculateIndiciatorRectPosition(int width) const
{
    // The icon is taken as centred in the button. With a button 60 wide, an icon 40 wide and a tab
    // 20 wide, x is 10 + 40 - 20 = 30, so the tab ends at 50, where the icon ends.
    int const iconWidth = iconSize().width();
    return QPoint((this->width() - iconWidth) / 2 + iconWidth - width, 3);
}

void CornerIndicatorButton::paintEvent(QPaintEvent* event)
{
    // The base must finish before the QPainter below is made: a widget takes one active painter at
    // a time, and the tab has to lie on top of the icon.
    QToolButton::paintEvent(event);
    if (m_cornerStyle != 0)
        return;

    QPainter painter(this);
    int textWidth = 0;
    int textHeight = 0;
    int ascent = 0;
    int padding = int(Gorvik::dpiScaled(2));
    if (!m_cornerIndicatorText.isEmpty()) {
        // Measured with the painter's own font, the one paintText draws in, so the tab width fits
        // the text.
        QFontMetrics const metrics(painter.font());
        textWidth = metrics.horizontalAdvance(m_cornerIndicatorText);
        textHeight = metrics.height();
        ascent = metrics.ascent();
        padding = int(Gorvik::dpiScaled(6));
    }
    int const led = int(Gorvik::dpiScaled(12));
    int const below = int(Gorvik::dpiScaled(2));
    int const radius = int(Gorvik::dpiScaled(8));
    // The taller of text and LED sets the band, and both are centred on its middle. With an LED of
    // 12 and a text height of 16 the band is 16, so the LED starts at 8 + 3 - 6 = 5 and ends at
    // 17.
    int const band = std::max(textHeight, led);

    // The LED and the text are placed from the tab's own position, so that
    // the three always line up.
    int const tabWidth = led + textWidth + padding;
    QPoint const tabTopLeft = calculateIndiciatorRectPosition(tabWidth);
    int const iconRight = tabTopLeft.x() + tabWidth;
    // The 3 here and in the text baseline repeats the top offset in
    // calculateIndiciatorRectPosition; change them together or the contents slide off the tab.
    QRect const ledRect(iconRight - led, band / 2 + 3 - led / 2, led, led);

    paintIndicatorBackground(painter, tabTopLeft, tabWidth, band + below, radius);
    paintIndicatorIcon(painter, m_active, ledRect);
    if (!m_cornerIndicatorText.isEmpty())
        paintText(painter, QPoint(0, 0), iconRight - led - textWidth, band / 2 + ascent - textHeight / 2 + 3);
}

void CornerIndicatorButton::paintIndicatorBackground(QPainter& painter, QPoint topLeft, int width, int height,
                                                     int radius)
{
    QRectF const tab(topLeft, QSizeF(width, height));
    QPainterPath path;
    path.moveTo(tab.topLeft());
    path.lineTo(tab.left(), tab.bottom() - radius);
    // Qt counts angles anticlockwise from three o'clock, so the arc runs from 180 degrees, the
    // left side, through 90 more to the bottom, joining the two straight edges.
    path.arcTo(QRectF(tab.left(), tab.bottom() - 2 * radius, 2 * radius, 2 * radius), 180, 90);
    path.lineTo(tab.bottomRight());
    path.lineTo(tab.topRight());
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, QColor(30, 30, 30, 200));
    painter.restore();
}

void CornerIndicatorButton::paintIndicatorIcon(QPainter& painter, bool lit, QRect const& rect)
{
    QPixmap const pixmap = Gorvik::getDpiScaledPixmap(lit ? QStringLiteral(":/images/style/led_white.png")
                                                          : QStringLiteral(":/images/style/led_off.png"));
    if (pixmap.isNull())
        return;
    // A pixmap's size is in device pixels while the painter works in logical ones: 48 pixels at a
    // ratio of 2 take up 24.
    QSize const size = pixmap.size() / pixmap.devicePixelRatio();
    painter.drawPixmap(Gorvik::alignedRect(Qt::AlignCenter, size, rect), pixmap);
}

void CornerIndicatorButton::paintText(QPainter& painter, QPoint origin, int x, int y)
{
    painter.save();
    painter.setPen(Qt::white);
    painter.drawText(origin + QPoint(x, y), m_cornerIndicatorText);
    painter.restore();
}

void CornerIndicatorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && hitButton(event->pos())) {
        m_pressed = true;
        setDown(true);
        // Paints the pressed look at once instead of waiting for the event loop.
        repaint();
        event->accept();
        return;
    }
    event->ignore();
}

void CornerIndicatorButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    // Raised before the signal goes out, so slots of singleClicked find the button up. A release
    // outside the button raises it too but reports no click.
    setDown(false);
    if (event->button() == Qt::LeftButton && hitButton(event->pos())) {
        emit singleClicked();
        event->accept();
        return;
    }
    event->ignore();
}

void CornerIndicatorButton::mouseMoveEvent(QMouseEvent* event)
{
    // The base never saw our press, so it would not raise the button when the
    // pointer leaves it.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    bool const inside = hitButton(event->pos());
    if (inside != isDown())
        setDown(inside);
    event->accept();
}

void CornerIndicatorButton::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends this in place of the second press, so m_pressed stays false; the release that
    // follows still emits singleClicked because mouseReleaseEvent does not test m_pressed.
    emit doubleClicked();
}
