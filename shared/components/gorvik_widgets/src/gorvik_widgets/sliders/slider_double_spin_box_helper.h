#pragma once

#include "abstract_slider_spin_box_helper.h"

#include <gorvik_widgets/common/range.h>

class GorvikSlider;
class QDoubleSpinBox;

// The slider helper for a double spin box, for example slider 0 to 1000
// against 0.0 to 1.0; spin-box values may be rounded to an increment.
class SliderDoubleSpinBoxHelper : public AbstractSliderSpinBoxHelper
{
    Q_OBJECT

public:
    SliderDoubleSpinBoxHelper(GorvikSlider* slider, QDoubleSpinBox* spinBox, QObject* parent = nullptr);
    ~SliderDoubleSpinBoxHelper() override;

    void setRange(Range<int> const& slider, Range<double> const& spinBox);
    // step in spin-box units: the spin box's single step and the slider's
    // page step.
    void setPageStep(double step);
    // Spin-box values are rounded to multiples of the increment; 1.0 leaves
    // them as they are.
    void setIncrement(double increment);
    double increment() const { return m_increment; }

    double sliderToSpinBox(int value) const;
    int spinBoxToSlider(double value) const;

    // Leaves the spin box alone while it has keyboard focus, so that a value
    // being typed is not overwritten.
    void setValue(int value) override;
    void clear() override;

private:
    void handleSlider(int value);
    void handleSpinBox(double value);

    GorvikSlider* m_slider;
    QDoubleSpinBox* m_spinBox;
    Range<int> m_sliderRange;
    Range<double> m_spinBoxRange;
    double m_increment = 1.0;
};
