#pragma once

#include <QToolButton>

// One toggle of the output frame picker: a bold, text-only checkable button
// numbered from 1 (frame index 0 reads "1"). Unchecked buttons draw their
// number in a dimmed grey unless the pointer is over an enabled one, so the
// picked frames stand out. Owned by the picker; GUI thread only.
class OutputFrameButton : public QToolButton
{
    Q_OBJECT

public:
    explicit OutputFrameButton(QWidget* parent);
    OutputFrameButton(unsigned long frameIndex, QWidget* parent);
    ~OutputFrameButton() override;

    unsigned long frameIndex() const { return m_frameIndex; }
    void setFrameIndex(unsigned long frameIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateFrameIndex();

    unsigned long m_frameIndex = 0;
};
