#pragma once

#include <QVariant>

class AbstractArrayToolWidget;
class GorvikSlider;
class PositionSpinBox;
class QLabel;
class QSpinBox;
class QWidget;
class RotationSpinBox;
class SliderPositionSpinBoxHelper;
class SliderRotationSpinBoxHelper;
class SliderSpinBoxHelper;

// The controls the array forms are built of, made the same way in every
// form: bold section headings, right-aligned row labels, the red size
// warning (hidden until the model reports no room) and the slider and field
// kinds of the three kinds of pair.
namespace ArrayToolFormParts {

QLabel* heading(QWidget* form, char const* name);
QLabel* rowLabel(QWidget* form, char const* name);
// "X" and "Y" are not translated.
QLabel* axisLabel(QWidget* form, char const* name, char const* text);
QLabel* sizeWarning(QWidget* form);
GorvikSlider* slider(QWidget* form, char const* name);
PositionSpinBox* positionField(QWidget* form, char const* name, bool horizontal);
RotationSpinBox* rotationField(QWidget* form, char const* name);
QSpinBox* countField(QWidget* form, char const* name);

// The couplings of a pair with the form's slots, owned by the form.
using PositionSlot = void (AbstractArrayToolWidget::*)(double);
using StepSlot = void (AbstractArrayToolWidget::*)(int);
SliderPositionSpinBoxHelper* couplePosition(AbstractArrayToolWidget* form, GorvikSlider* slider,
                                            PositionSpinBox* field, PositionSlot set, StepSlot offset);
// Range 1 to 200, page step 1.
SliderSpinBoxHelper* coupleCount(AbstractArrayToolWidget* form, GorvikSlider* slider, QSpinBox* field,
                                 StepSlot set);
// Range -360 to 360, default 0, page step 1 degree.
SliderRotationSpinBoxHelper* coupleRotation(AbstractArrayToolWidget* form, GorvikSlider* slider,
                                            RotationSpinBox* field, StepSlot set, StepSlot offset);

// Ranges a position pair over -extent to twice the extent (in canvas units:
// pixels times the scale, the slider's ends truncated), with a page step of
// one canvas pixel.
void rangePosition(SliderPositionSpinBoxHelper* pair, int pixels, double scale);
// Ranges a length pair over 0 to maximum with a page step of one canvas pixel.
void rangeLength(SliderPositionSpinBoxHelper* pair, double maximum, double scale);
// Shows a model value in a pair; an invalid value clears it.
void showValue(SliderPositionSpinBoxHelper* pair, QVariant const& value, double add = 0);
void showValue(SliderSpinBoxHelper* pair, QVariant const& value);
void showValue(SliderRotationSpinBoxHelper* pair, QVariant const& value);
// After a new fixture type: the field shows the slider's whole-number
// position plus the change of the fixture's size, and the slider stays.
void showPitchOverSlider(SliderPositionSpinBoxHelper* pair, GorvikSlider* slider, double change);
// The radius of a ring of count fixtures of that size that just touch;
// 0 for fewer than three.
double naturalRadius(unsigned int count, double width, double height);

} // namespace ArrayToolFormParts
