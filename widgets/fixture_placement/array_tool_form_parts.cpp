/*
 * Makes the controls of the array forms, couples them with the form's slots and carries model
 * values back into them. The making functions parent each control to the form. The couple
 * functions join a slider and a field into a pair whose signals reach the form, and the range and
 * show functions work on that pair. Showing a value blocks the pair's signals, so that a model
 * update is not sent back as if the user had edited it.
 */
#include "array_tool_form_parts.h"

#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <widgets/position_units/rotation_spin_box.h>
#include <widgets/style/halcyte_style.h>

#include "abstract_array_tool_widget.h"

#include <widgets/position_units/slider_position_spin_box_helper.h>
#include <widgets/position_units/slider_rotation_spin_box_helper.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace ArrayToolFormParts {

QLabel* heading(QWidget* form, char const* name)
{
    auto* const label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    return label;
}

QLabel* rowLabel(QWidget* form, char const* name)
{
    auto* const label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* axisLabel(QWidget* form, char const* name, char const* text)
{
    QLabel* const label = rowLabel(form, name);
    label->setText(QString::fromLatin1(text));
    label->setToolTip(QString());
    return label;
}

QLabel* sizeWarning(QWidget* form)
{
    auto* const label = new QLabel(form);
    label->setObjectName(QStringLiteral("arraySizeWarningLabel"));
    label->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden explicitly, or the label would appear together with the form before the model has
    // reported anything.
    label->setVisible(false);
    return label;
}

GorvikSlider* slider(QWidget* form, char const* name)
{
    auto* const control = new GorvikSlider(Qt::Horizontal, form);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

PositionSpinBox* positionField(QWidget* form, char const* name, bool horizontal)
{
    auto* const field = new PositionSpinBox(form);
    field->setObjectName(QString::fromLatin1(name));
    field->setUnitMapper(horizontal ? PositionUnitMapper::horizontalInstance()
                                    : PositionUnitMapper::verticalInstance());
    return field;
}

RotationSpinBox* rotationField(QWidget* form, char const* name)
{
    auto* const field = new RotationSpinBox(form);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QSpinBox* countField(QWidget* form, char const* name)
{
    auto* const field = new QSpinBox(form);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

SliderPositionSpinBoxHelper* couplePosition(AbstractArrayToolWidget* form, GorvikSlider* slider,
                                            PositionSpinBox* field, PositionSlot set, StepSlot offset)
{
    // The pair is a child of the form and is deleted with it. It reports in two ways: valueChanged
    // goes to the slot that sets the value, valueStepped to the one that shifts it.
    auto* const pair = new SliderPositionSpinBoxHelper(slider, field, form);
    QObject::connect(pair, &SliderPositionSpinBoxHelper::valueChanged, form, set);
    QObject::connect(pair, &SliderPositionSpinBoxHelper::valueStepped, form, offset);
    return pair;
}

SliderSpinBoxHelper* coupleCount(AbstractArrayToolWidget* form, GorvikSlider* slider, QSpinBox* field,
                                 StepSlot set)
{
    auto* const pair = new SliderSpinBoxHelper(slider, field, form);
    // Starting at 1 leaves out an array without fixtures. Unlike the other pairs, a count has no
    // offset slot.
    pair->setRange(Range<int>(1, 200));
    pair->setPageStep(1);
    QObject::connect(pair, &AbstractSliderSpinBoxHelper::valueChanged, form, set);
    return pair;
}

SliderRotationSpinBoxHelper* coupleRotation(AbstractArrayToolWidget* form, GorvikSlider* slider,
                                            RotationSpinBox* field, StepSlot set, StepSlot offset)
{
    field->setRange(-360, 360);
    auto* const pair = new SliderRotationSpinBoxHelper(slider, field, form);
    slider->setDefaultValue(0);
    pair->setPageStep(1.0);
    QObject::connect(pair, &AbstractSliderSpinBoxHelper::valueChanged, form, set);
    QObject::connect(pair, &SliderRotationSpinBoxHelper::valueStepped, form, offset);
    return pair;
}

void rangePosition(SliderPositionSpinBoxHelper* pair, int pixels, double scale)
{
    // The canvas plus one full extent on either side: 1920 pixels at scale 0.5 give -960 to 1920.
    double const low = -pixels * scale;
    double const high = 2.0 * pixels * scale;
    // The casts cut towards zero, so the slider's ends lie within the field's: 101 pixels at scale
    // 0.25 give the field -25.25 to 50.5 and the slider -25 to 50.
    pair->setRange(Range<int>(int(low), int(high)), Range<double>(low, high));
    pair->setPageStep(scale);
}

void rangeLength(SliderPositionSpinBoxHelper* pair, double maximum, double scale)
{
    pair->setRange(Range<int>(0, int(maximum)), Range<double>(0, maximum));
    pair->setPageStep(scale);
}

void showValue(SliderPositionSpinBoxHelper* pair, QVariant const& value, double add)
{
    QSignalBlocker const blocker(pair);
    if (!value.isValid()) {
        pair->clear();
        return;
    }
    // The grid form passes the fixture size as add to turn a gap into a pitch: a gap of 20 with a
    // width of 100 shows 120.
    pair->setValue(value.toDouble() + add);
}

void showValue(SliderSpinBoxHelper* pair, QVariant const& value)
{
    QSignalBlocker const blocker(pair);
    if (!value.isValid()) {
        pair->clear();
        return;
    }
    pair->setValue(value.toInt());
}

void showValue(SliderRotationSpinBoxHelper* pair, QVariant const& value)
{
    QSignalBlocker const blocker(pair);
    if (!value.isValid()) {
        pair->clear();
        return;
    }
    // Rounds to the nearest degree, where a bare cast would cut: 44.6 shows as 45, not 44.
    pair->setValue(int(std::lround(value.toDouble())));
}



void showPitchOverSlider(SliderPositionSpinBoxHelper* pair, GorvikSlider* slider, double change)
{
    // Read before showValue(), which may move the slider along with the field. With the slider at
    // 120 and a change of 30, the field shows 150 and the slider is put back to 120.
    int const position = slider->value();
    showValue(pair, double(position) + change);
    {
        // showValue() blocks only the pair, so the slider needs a blocker of its own; otherwise
        // putting it back would be reported as a new value.
        QSignalBlocker const blocker(slider);
        slider->setValue(position);
    }
    // Asks for a repaint, as the blocked slider announced no change.
    slider->update();
}

double naturalRadius(unsigned int count, double width, double height)
{
    // The formula does not hold below three: a count of 0 would divide by zero, and 1 would divide
    // by a tangent of almost zero.
    if (count < 3)
        return 0;
    // The array tool's own arithmetic, so the default meets its snapping.
    float const tangent = std::tan(3.1415927f / float(count));
    // Half the sum of the inner diameter and the height. Four fixtures of 100 by 50 have a tangent
    // of about 1, so the radius is (100 + 50) / 2 = 75.
    return (width / double(tangent) + height) / 2;
}

} // namespace ArrayToolFormParts
