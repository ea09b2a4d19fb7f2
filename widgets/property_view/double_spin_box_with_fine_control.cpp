#include "double_spin_box_with_fine_control.h"

#include <widgets/position_units/trimmed_decimal_text.h>

#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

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

int DoubleSpinBoxWithFineControl::strippedWidthShortfall() const
{
    if (!m_stripTrailingZeroes)
        return 0;
    // The widest value text has every decimal; zeros after the point are the
    // ones stripping takes away.
    QFontMetrics const metrics(fontMetrics());
    int shortfall = 0;
    for (double const value : {minimum(), maximum()}) {
        QString const full = QDoubleSpinBox::textFromValue(value);
        QString widest = full;
        int const point = full.indexOf(locale().decimalPoint());
        if (point >= 0)
            for (int i = point + 1; i < widest.size(); ++i)
                widest[i] = QLatin1Char('0');
        else if (decimals() > 0)
            widest += locale().decimalPoint() + QString(decimals(), QLatin1Char('0'));
        int const missing = metrics.horizontalAdvance(widest) - metrics.horizontalAdvance(textFromValue(value));
        shortfall = std::max(shortfall, missing);
    }
    return shortfall;
}

QSize DoubleSpinBoxWithFineControl::sizeHint() const
{
    QSize hint = QDoubleSpinBox::sizeHint();
    hint.rwidth() += strippedWidthShortfall();
    return hint;
}

QSize DoubleSpinBoxWithFineControl::minimumSizeHint() const
{
    QSize hint = QDoubleSpinBox::minimumSizeHint();
    hint.rwidth() += strippedWidthShortfall();
    return hint;
}
