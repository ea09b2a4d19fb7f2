/*
 * Fixes the button's width at construction from the font it has then, and shows a stored number as
 * text.
 */
#include "user_number_button.h"

#include <gorvik_gui/dpi.h>

#include <QFontMetrics>

UserNumberButton::UserNumberButton(QWidget* parent)
    : QToolButton(parent)
{
    double const width = QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")) + 2 * Gorvik::dpiScaled(3);
    setFixedWidth(int(width));
}

UserNumberButton::~UserNumberButton() = default;

void UserNumberButton::setUserNumber(unsigned int number)
{
    // Passing noUserNumber would show its decimal value, not an empty button.
    m_userNumber = number;
    setText(QString::number(number));
}
