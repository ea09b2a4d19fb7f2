/*
 * Draws the heading text itself instead of leaving it to QLabel, so that the rules on both sides
 * can start from the measured edges of the text. The constructor only tags the label with a
 * dynamic property.
 */
#include "settings_header_label.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QVariant>

SettingsHeaderLabel::SettingsHeaderLabel(QWidget* parent)
    : QLabel(parent)
{
    setProperty(HalcyteStyle::LabelStyleProperty, QVariant(1));
}

SettingsHeaderLabel::~SettingsHeaderLabel() = default;

void SettingsHeaderLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    double const textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    // In a label 200 wide, a text 80 wide starts at x = 60; with a gap of 4 the rules run from 0
    // to 56 and from 144 to 199.
    double const x = (width() - textWidth) * 0.5;
    painter.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignCenter, text());

    // A text wider than the label leaves rules of negative length, drawn as
    // nothing.
    painter.setPen(HalcyteColours::midLightGrey);
    int const y = height() / 2;
    double const gap = Gorvik::dpiScaled(4);
    int const leftEnd = static_cast<int>(x - gap);
    int const rightStart = static_cast<int>(x + textWidth + gap);
    if (leftEnd >= 0)
        painter.drawLine(0, y, leftEnd, y);
    if (rightStart <= width() - 1)
        painter.drawLine(rightStart, y, width() - 1, y);
}
