#include "double_spin_box_with_fine_control.h"

#include <widgets/position_units/trimmed_decimal_text.h>

#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <QGuiApplication>

DoubleSpinBoxWithFineControl::DoubleSpinBoxWithFineControl(QWidget* parent)
    : QDoubleSpinBox(parent)
{
}

DoubleSpinBoxWithFineControl::~DoubleSpinBoxWithFineControl() = default;

void DoubleSpinBoxWithFineControl::setStripTrailingZeroes(bool strip)
{
    if (strip == m_stripTrailingZeroes)
        return;
    m_stripTrailingZeroes = strip;
    // Setting the suffix again is the spin box's way of rewriting its text.
    setSuffix(suffix());
}

void DoubleSpinBoxWithFineControl::setKeyboardModifierMonitor(KeyboardModifierMonitor* monitor)
{
    m_monitor = monitor;
}

Qt::KeyboardModifiers DoubleSpinBoxWithFineControl::currentModifiers() const
{
    // The state at the moment of the step, not that of the event that caused
    // it: a wheel turned while Shift goes down still steps finely.
    return m_monitor ? m_monitor->modifiers() : QGuiApplication::queryKeyboardModifiers();
}

void DoubleSpinBoxWithFineControl::stepBy(int steps)
{
    if (!currentModifiers().testFlag(Qt::ShiftModifier)) {
        QDoubleSpinBox::stepBy(steps);
        return;
    }
    double const step = singleStep();
    setSingleStep(step * 0.1);
    QDoubleSpinBox::stepBy(steps);
    setSingleStep(step);
}

QString DoubleSpinBoxWithFineControl::textFromValue(double value) const
{
    QString const text = QDoubleSpinBox::textFromValue(value);
    if (!m_stripTrailingZeroes)
        return text;
    // Trimmed at the decimal point the text is written with, so that the
    // trimming holds in every locale.
    return trimmedDecimalText(text, locale().decimalPoint());
}
