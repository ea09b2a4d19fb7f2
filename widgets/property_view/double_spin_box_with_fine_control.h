#pragma once

#include <QDoubleSpinBox>
#include <QPointer>

class KeyboardModifierMonitor;

// A decimal spin box that steps by a tenth of its single step while Shift is
// held (arrow keys, wheel and arrow buttons alike) and can drop the trailing
// zeros of its text (off until switched on). The modifiers are read when the
// step happens, from the monitor when one is given, else from the keyboard
// itself. Forms create it directly; owners connect to the Qt spin box's
// signals. GUI thread only.
class DoubleSpinBoxWithFineControl : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBoxWithFineControl(QWidget* parent = nullptr);
    ~DoubleSpinBoxWithFineControl() override;

    bool stripTrailingZeroes() const { return m_stripTrailingZeroes; }
    void setStripTrailingZeroes(bool strip);

    // Null goes back to asking the keyboard; the monitor is not owned.
    void setKeyboardModifierMonitor(KeyboardModifierMonitor* monitor);

    void stepBy(int steps) override;
    QString textFromValue(double value) const override;
    // Wide enough for every value with all its decimals, also while
    // stripping shortens the texts the spin box measures itself by.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Qt::KeyboardModifiers currentModifiers() const;
    int strippedWidthShortfall() const;

    bool m_stripTrailingZeroes = false;
    QPointer<KeyboardModifierMonitor> m_monitor;
};
