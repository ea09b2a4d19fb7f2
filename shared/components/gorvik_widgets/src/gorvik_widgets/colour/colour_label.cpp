/*
 * Paints one colour inside a sunken frame and reports it when the mouse is released over the
 * widget.
 */
#include "colour_label.h"

#include <QMouseEvent>
#include <QPainter>

ColourLabel::ColourLabel(QWidget* parent) : ColourLabel(ColourData(), parent) {}

ColourLabel::ColourLabel(ColourData const& colour, QWidget* parent)
    : QFrame(parent)
    , m_colour(colour)
    , m_checkers(10)
{
    // Registering the type by name lets queued connections carry the clicked signal's argument.
    qRegisterMetaType<ColourData>("ColourData");
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

ColourLabel::~ColourLabel() = default;

void ColourLabel::setColour(ColourData const& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    int const fw = frameWidth();
    QRect const inner = rect().adjusted(fw, fw, -fw, -fw);
    QPainter painter(this);
    // 65535 is full alpha, where the checkers would be hidden anyway.
    if (m_colour.alpha != 65535)
        painter.fillRect(inner, m_checkers);
    painter.fillRect(inner, m_colour.toQColor());
}

void ColourLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the label before releasing cancels the click; whichever button is released
    // counts.
    if (rect().contains(event->pos()))
        emit clicked(m_colour);
}
