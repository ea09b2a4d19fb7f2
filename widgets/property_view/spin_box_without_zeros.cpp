/*
 * Shortens the text the base class has formatted; the stored value stays as it is.
 */
#include "spin_box_without_zeros.h"

SpinBoxWithoutZeros::SpinBoxWithoutZeros(QWidget* parent)
    : QDoubleSpinBox(parent)
{
}

SpinBoxWithoutZeros::~SpinBoxWithoutZeros() = default;

QString SpinBoxWithoutZeros::textFromValue(double value) const
{
    QString text = QDoubleSpinBox::textFromValue(value);
    QChar const point = locale().decimalPoint();
    int const pointAt = text.indexOf(point);
    if (pointAt < 0)
        return text;
    int end = text.size();
    // pointAt + 2 protects the first decimal: "100.00" has its point at 3, so cutting stops at
    // length 5.
    while (end > pointAt + 2 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    return text;
}
