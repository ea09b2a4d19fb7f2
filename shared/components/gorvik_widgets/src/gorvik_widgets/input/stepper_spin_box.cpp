/*
 * Emits valueStepped() from stepBy() in place of calling QSpinBox::stepBy(); only a read-only box
 * offers no steps.
 */
#include "stepper_spin_box.h"

StepperSpinBox::StepperSpinBox(QWidget* parent) : QSpinBox(parent) {}

StepperSpinBox::~StepperSpinBox() = default;

void StepperSpinBox::stepBy(int steps)
{
    emit valueStepped(steps);
}

QAbstractSpinBox::StepEnabled StepperSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}
