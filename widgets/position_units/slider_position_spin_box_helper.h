#pragma once

#include <gorvik_widgets/common/range.h>
#include <gorvik_widgets/sliders/abstract_slider_spin_box_helper.h>

class GorvikSlider;
class PositionSpinBox;

// Couples a slider with a position field (millimetres): moving the slider
// sets the field to the slider's whole value, typing sets the slider, and a
// step of the field moves it by the single step on a grid of whole numbers
// while keeping its fraction (2.30 steps to 3.30 and 1.30), so that typed
// positions off the grid stay off it. A step that would leave the field's
// range is ignored. Each user change is reported once: valueChanged() with
// the new position, valueStepped() with the step count. Owned by its parent
// object; the slider and the field are not owned. GUI thread only.
class SliderPositionSpinBoxHelper : public AbstractSliderSpinBoxHelper
{
    Q_OBJECT

public:
    SliderPositionSpinBoxHelper(GorvikSlider* slider, PositionSpinBox* spinBox, QObject* parent = nullptr);
    ~SliderPositionSpinBoxHelper() override;

    void setRange(Range<int> const& sliderRange, Range<double> const& spinBoxRange);
    Range<int> sliderRange() const { return m_sliderRange; }
    Range<double> spinBoxRange() const { return m_spinBoxRange; }
    // The field's single step; the slider's is its whole part.
    void setPageStep(double step);
    // The fraction kept by steps, as a share of the grid unit.
    double rememberedFraction() const { return m_fraction; }

    // Shows a model value without emitting; the field is left alone while
    // it has the keyboard focus, so a value being typed is kept.
    void setValue(double value);
    // Positions are shown with setValue(double); an int shows nothing.
    void setValue(int value) override;
    void clear() override;

signals:
    void valueStepped(int steps);
    void valueChanged(double value);

private:
    void handleSlider(int value);
    void handleSpinBox(double value);
    void handleSpinBoxStepped(int steps);

    GorvikSlider* m_slider;
    PositionSpinBox* m_spinBox;
    Range<int> m_sliderRange;
    Range<double> m_spinBoxRange;
    // The grid unit. Negative by design: the fraction is measured from the
    // grid line above the value, which the stepping arithmetic relies on.
    double const m_unit = -1.0;
    double m_fraction = 0;
};
