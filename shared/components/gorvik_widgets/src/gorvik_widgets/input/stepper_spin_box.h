#pragma once

#include <QSpinBox>

// A spin box whose steps (arrow keys and buttons, the wheel, Page Up and
// Page Down) do not change its value but are reported, so that the owner
// can offset the underlying property; a typed value still changes the value.
// Steps are offered also at the ends of the range, because the owner's
// offset may carry past them (pixels into the next line). GUI thread only.
class StepperSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit StepperSpinBox(QWidget* parent = nullptr);
    ~StepperSpinBox() override;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

signals:
    void valueStepped(int delta);
};
