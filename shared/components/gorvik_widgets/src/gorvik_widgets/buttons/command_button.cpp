/*
 * Draws the bevel through the style and places the two texts itself. The title height plus a
 * margin gives the offset of the description, whose wrapped height depends on the button's width.
 * heightForWidth and sizeHint measure with the same offset and margins as the rectangles used in
 * paintEvent, so a change to one side has to be matched on the other.
 */
#include "command_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Fixed text margins; they are not scaled.
int const leftMargin = 13;
int const rightMargin = 4;
int const topMargin = 10;
int const bottomMargin = 10;

} // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum, QSizePolicy::PushButton);
    // Layouts ask heightForWidth only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

CommandButton::~CommandButton() = default;

void CommandButton::setDescription(QString const& description)
{
    if (description == m_description)
        return;
    m_description = description;
    // The wrapped height may differ now, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

QFont CommandButton::titleFont() const
{
    QFont title = font();
    title.setWeight(75);
    return title;
}

int CommandButton::descriptionOffset() const
{
    return QFontMetrics(titleFont()).height() + topMargin;
}

QRect CommandButton::titleRect() const
{
    QRect const r = rect();
    return QRect(QPoint(leftMargin, topMargin), QPoint(r.right() - rightMargin, r.bottom()));
}

QRect CommandButton::descriptionRect() const
{
    QRect const r = rect();
    // QRect takes its corner points as inclusive: at width 200, right() is 199 and the text runs
    // from 13 to 195, which is 183 pixels, the same as the line width in descriptionHeight.
    return QRect(QPoint(leftMargin, descriptionOffset()), QPoint(r.right() - rightMargin, r.bottom() - bottomMargin));
}

int CommandButton::descriptionHeight(int width) const
{
    if (m_description.isEmpty())
        return 0;
    qreal const lineWidth = width - leftMargin - rightMargin;
    QTextLayout layout(m_description, font());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it is set before the height is read
        // and the next line is created.
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

int CommandButton::heightForWidth(int width) const
{
    return std::max(20, descriptionOffset() + descriptionHeight(width) + bottomMargin);
}

QSize CommandButton::sizeHint() const
{
    int const w = std::max(135, QFontMetrics(titleFont()).horizontalAdvance(text())) + leftMargin + rightMargin;
    int const width = std::max(w, QPushButton::sizeHint().width());
    int const minimumHeight = m_description.isEmpty() ? 41 : 60;
    // For a title 100 wide, w is 135 + 17 = 152 and the description is wrapped at 135; the final
    // width is never less than w.
    int const height = std::max(minimumHeight, descriptionOffset() + descriptionHeight(w) + bottomMargin);
    return QSize(width, height);
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::CommandLinkButton;

    int const shiftX = isDown() ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this) : 0;
    int const shiftY = isDown() ? style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this) : 0;
    int const textFlags = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                              ? int(Qt::TextShowMnemonic)
                              : int(Qt::TextShowMnemonic | Qt::TextHideMnemonic);

    // The bevel control leaves out the label, so the text is not drawn twice.
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    painter.setFont(titleFont());
    style()->drawItemText(&painter, titleRect().translated(shiftX, shiftY), textFlags, option.palette, isEnabled(),
                          text(), QPalette::ButtonText);

    painter.setFont(font());
    style()->drawItemText(&painter, descriptionRect().translated(shiftX, shiftY),
                          textFlags | Qt::TextWordWrap | Qt::AlignLeft, option.palette, isEnabled(), m_description,
                          QPalette::ButtonText);
}
