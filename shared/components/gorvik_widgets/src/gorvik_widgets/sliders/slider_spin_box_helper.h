#pragma once

#include "abstract_slider_spin_box_helper.h"

#include <gorvik_widgets/common/range.h>

class GorvikSlider;
class QSpinBox;

// The slider helper for an integer spin box; conversions round to the
// nearest whole number.
class SliderSpinBoxHelper : public AbstractSliderSpinBoxHelper
{
    Q_OBJECT

public:
    SliderSpinBoxHelper(GorvikSlider* slider, QSpinBox* spinBox, QObject* parent = nullptr);
    ~SliderSpinBoxHelper() override;

    void setRange(Range<int> const& range);
    void setRange(Range<int> const& slider, Range<int> const& spinBox);
    // step in spin-box units.
    void setPageStep(int step);

    int sliderToSpinBox(int value) const;
    int spinBoxToSlider(int value) const;

    void setValue(int value) override;
    void clear() override;

private:
    void handleSlider(int value);
    void handleSpinBox(int value);

    GorvikSlider* m_slider;
    QSpinBox* m_spinBox;
    Range<int> m_sliderRange;
    Range<int> m_spinBoxRange;
};
