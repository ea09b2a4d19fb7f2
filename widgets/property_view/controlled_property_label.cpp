/*
 * Lets QLabel draw the text, then paints a small ring at the right edge, governed by the two flags
 * that setControlled() stores. Active without controlled is kept but paints nothing.
 */
#include "controlled_property_label.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QPainter>
#include <QPen>

ControlledPropertyLabel::ControlledPropertyLabel(QWidget* parent)
    : QLabel(parent)
{
    // A fixed indent, beside the fixed seven-pixel ring.
    setIndent(12);
}

ControlledPropertyLabel::~ControlledPropertyLabel() = default;

void ControlledPropertyLabel::setControlled(bool controlled, bool active)
{
    if (controlled == m_controlled && active == m_active)
        return;
    m_controlled = controlled;
    m_active = active;
    update();
}

void ControlledPropertyLabel::paintEvent(QPaintEvent* event)
{
    // The text goes first, so that the ring lies on top of it.
    QLabel::paintEvent(event);
    if (!m_controlled)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    if (m_active)
        painter.setBrush(HalcyteColours::red);
    else
        painter.setBrush(Qt::NoBrush);
    // Left at width - 8, right at width - 2, top centred, six pixels high.
    int const top = (height() - 6) / 2;
    // In a label of 100 by 20, top is 7 and the corners are (92, 7) and (98, 13).
    painter.drawEllipse(QRect(QPoint(width() - 8, top), QPoint(width() - 2, top + 6)));
}
