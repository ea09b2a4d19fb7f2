/*
 * Keeps the frame set and the row of toggles in step in both directions. A set from the host is
 * stored before the buttons are updated, while a click goes through onOutputFrameToggle, which
 * changes the stored set and emits it. Buttons that come and go are wired and unwired one by one,
 * each tied to its position.
 */
#include "output_frame_picker_widget.h"

#include <QPainter>
#include <QPalette>

OutputFramePickerWidget::OutputFramePickerWidget(QWidget* parent)
    : WidgetArray<OutputFrameButton, QHBoxLayout, QWidget>(parent)
{
    QPalette black = palette();
    black.setColor(QPalette::Base, Qt::black);
    setPalette(black);
    setAlwaysVisible(true);
    arrayLayout()->setSpacing(0);
}

OutputFramePickerWidget::~OutputFramePickerWidget() = default;

bool OutputFramePickerWidget::isOutputFrameEnabled(unsigned long index) const
{
    return Gorvik::safeBitvectorTest(m_outputFrames, unsigned(index));
}

void OutputFramePickerWidget::setOutputFrames(bitvector const& outputFrames)
{
    if (outputFrames == m_outputFrames)
        return;
    m_outputFrames = outputFrames;
    // Each toggle this causes finds its bit already equal and reports nothing.
    for (std::size_t index = 0; index < widgets().size(); ++index)
        widgets()[index]->setChecked(Gorvik::safeBitvectorTest(m_outputFrames, unsigned(index)));
}

void OutputFramePickerWidget::onOutputFrameToggle(unsigned long index, bool checked)
{
    // Stops the echo from setOutputFrames, whose setChecked calls arrive here with the bit already
    // stored.
    if (checked == isOutputFrameEnabled(index))
        return;
    if (checked) {
        Gorvik::safeBitvectorSet(m_outputFrames, unsigned(index), true);
    } else {
        Gorvik::safeBitvectorReset(m_outputFrames, unsigned(index));
        if (index + 1 == m_outputFrames.size()) {
            // The set never ends in a frame the operator has just switched off.
            std::size_t size = index;
            // With frames 1 and 4 picked the size is 4; switching off frame 4 steps over clear
            // bits 2 and 1 and stops at size 1. Switching off the last picked frame leaves size 0.
            while (size > 0 && !m_outputFrames.test(size - 1))
                --size;
            m_outputFrames.resize(size);
        }
    }
    emit outputFramesChanged(m_outputFrames);
}

void OutputFramePickerWidget::initialiseWidget(OutputFrameButton* button)
{
    int const position = indexOf(button);
    unsigned long const index = static_cast<unsigned long>(position);
    button->setFrameIndex(index);
    // The tick is set before the connection is made, so a new button's initial state is not
    // reported as a change.
    button->setChecked(Gorvik::safeBitvectorTest(m_outputFrames, unsigned(index)));
    connect(button, &OutputFrameButton::toggled, this,
            [this, index](bool checked) { onOutputFrameToggle(index, checked); });
}

void OutputFramePickerWidget::cleanupWidget(OutputFrameButton* button)
{
    // A button being removed can no longer change the set.
    disconnect(button, nullptr, this, nullptr);
}

void OutputFramePickerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().brush(QPalette::Base));
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 2.0, 2.0, Qt::AbsoluteSize);
}
