#pragma once

#include "output_frame_button.h"

#include <gorvik_widgets/layout/widget_array.h>

#include <gorvik_core/bitvector.h>

#include <QHBoxLayout>
#include <QWidget>

// The row of numbered toggles with which the operator picks the output
// frames (of the frame-rate multiplication) that carry the hidden markers:
// bit n of the frame set stands for output frame n + 1. The host sets the
// number of buttons with resize() and the set with setOutputFrames(); the
// set outlives count changes, so bits without a button are kept and a new
// button shows the bit already there. An operator's toggle changes one bit
// and reports the whole set; switching off the highest picked frame
// shortens the set to its highest remaining frame. Always visible, also
// without buttons, on a black rounded background. GUI thread only.
class OutputFramePickerWidget : public WidgetArray<OutputFrameButton, QHBoxLayout, QWidget>
{
    Q_OBJECT

public:
    explicit OutputFramePickerWidget(QWidget* parent = nullptr);
    ~OutputFramePickerWidget() override;

    // Nothing happens, and nothing is reported, for the set already shown.
    void setOutputFrames(bitvector const& outputFrames);
    bitvector const& outputFrames() const { return m_outputFrames; }
    // False beyond the set's size.
    bool isOutputFrameEnabled(unsigned long index) const;

signals:
    void outputFramesChanged(bitvector outputFrames);

public slots:
    void onOutputFrameToggle(unsigned long index, bool checked);

protected:
    void initialiseWidget(OutputFrameButton* button) override;
    void cleanupWidget(OutputFrameButton* button) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bitvector m_outputFrames;
};
