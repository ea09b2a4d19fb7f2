/*
 * Turns a frame index into a numbered toggle and draws it through the current style, with the
 * number's colour chosen at paint time from the checked, hover and enabled states.
 */
#include "output_frame_button.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QPainter>
#include <QStyleOptionToolButton>

OutputFrameButton::OutputFrameButton(QWidget* parent)
    : OutputFrameButton(0, parent)
{
}

OutputFrameButton::OutputFrameButton(unsigned long frameIndex, QWidget* parent)
    : QToolButton(parent)
    , m_frameIndex(frameIndex)
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    updateFrameIndex();
}

OutputFrameButton::~OutputFrameButton() = default;

void OutputFrameButton::setFrameIndex(unsigned long frameIndex)
{
    // An unchanged index returns early and leaves the text alone; index 4 reads "5".
    if (frameIndex == m_frameIndex)
        return;
    m_frameIndex = frameIndex;
    updateFrameIndex();
}

void OutputFrameButton::updateFrameIndex()
{
    setText(QString::number(m_frameIndex + 1));
}

void OutputFrameButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The changes below touch only this paint's option, so the widget's own palette keeps its
    // colours. A disabled, unchecked button stays dimmed even under the pointer.
    option.state &= ~QStyle::State_Raised;
    bool const hovered = option.state.testFlag(QStyle::State_MouseOver) && isEnabled();
    if (!isChecked() && !hovered)
        option.palette.setColor(QPalette::ButtonText, HalcyteColours::midLightGrey);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}
