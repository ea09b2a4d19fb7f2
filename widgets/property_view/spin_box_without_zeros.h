#pragma once

#include <QDoubleSpinBox>

// A double spin box whose text drops the trailing zeros of its decimals,
// keeping one: 37.50 reads 37.5 and 100.00 reads 100.0. Typing still accepts
// every decimal the box holds. GUI thread only.
class SpinBoxWithoutZeros : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit SpinBoxWithoutZeros(QWidget* parent = nullptr);
    ~SpinBoxWithoutZeros() override;

    QString textFromValue(double value) const override;
};
