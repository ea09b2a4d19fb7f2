/*
 * Sizes a square button from the style's own spin box measurements and paints a down arrow over
 * the normal tool button. The size follows the widget's font and style, and nothing is cached.
 */
#include "drop_down_tool_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

DropDownToolButton::DropDownToolButton(QWidget* parent)
    : QToolButton(parent)
{
    // With a fixed policy a layout gives the button exactly its sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

DropDownToolButton::~DropDownToolButton() = default;

QSize DropDownToolButton::sizeHint() const
{
    // Measured as a spin box would measure itself, so that the button sits
    // flush beside one.
    QFontMetrics const metrics(font());
    // At least two pixels are added to the font height: a height of 14 with no leading gives 16.
    int const height = metrics.height() + std::max(metrics.leading(), 2);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    QSize const lineEdit = style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(0, height), this);
    QStyleOptionSpinBox spin;
    spin.initFrom(this);
    spin.frame = true;
    // The sizes nest: the text line is the content of the line edit, and the line edit's size is
    // the content of the spin box.
    QSize const spinBox = style()->sizeFromContents(QStyle::CT_SpinBox, &spin, lineEdit, this);
    int const side = spinBox.height() - 2;
    return QSize(side, side);
}

void DropDownToolButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, option);
}
