#pragma once

#include <QWidget>

class GorvikSlider;
class QDoubleSpinBox;
class QTimer;
class SliderDoubleSpinBoxHelper;

// A percentage as a slider beside a spin box with one decimal, for a value
// the model keeps as an int in a finer unit (hundredths or tenths of a
// percent). User changes are reported at most once per 250 ms, always with
// the latest value, so that a drag does not flood the devices with writes;
// a pending report is flushed before the editor shows another value. While
// neither control has the focus the wheel passes to the parent (the table
// scrolls). GUI thread only.
class PercentEditor : public QWidget
{
    Q_OBJECT

public:
    explicit PercentEditor(QWidget* parent = nullptr);
    ~PercentEditor() override;

    // The lowest int clears the display (no single value).
    void setValue(int value);
    int value() const;
    // The slider's int range and the spin box's percent range.
    void setRange(int minimum, int maximum, double displayedMinimum, double displayedMaximum);
    // The slider's highlight colour.
    void setColour(QColor const& colour);

    bool eventFilter(QObject* watched, QEvent* event) override;

    GorvikSlider* slider() const { return m_slider; }
    QDoubleSpinBox* spinBox() const { return m_spinBox; }
    QTimer* reportTimer() const { return m_timer; }

signals:
    void valueChanged(int value);

public slots:
    void handleValueChange(int value);
    void emitValueChange();

protected:
    // Emits a report that is still waiting for its timer.
    void flushPendingReport();

private:
    GorvikSlider* m_slider = nullptr;
    QDoubleSpinBox* m_spinBox = nullptr;
    SliderDoubleSpinBoxHelper* m_helper = nullptr;
    QTimer* m_timer = nullptr;
};
