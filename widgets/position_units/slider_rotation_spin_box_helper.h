#pragma once

#include <gorvik_widgets/sliders/abstract_slider_spin_box_helper.h>

class GorvikSlider;
class RotationSpinBox;

// Couples a slider with a rotation field. The slider counts degrees from
// −180 to 180, or in right-angle mode quarter turns of 4 units per 90
// degrees from −8 to 8 (so it snaps to −180, −90, 0, 90, 180). Moving the
// slider or typing a value moves the other control and emits valueChanged()
// in degrees; a step of the field moves both by the step and emits
// valueStepped(). Owned by its parent object; the slider and the field are
// not owned. GUI thread only.
class SliderRotationSpinBoxHelper : public AbstractSliderSpinBoxHelper
{
    Q_OBJECT

public:
    // Gives the slider the degree range.
    SliderRotationSpinBoxHelper(GorvikSlider* slider, RotationSpinBox* spinBox, QObject* parent = nullptr);
    ~SliderRotationSpinBoxHelper() override;

    bool isAxisAligned() const { return m_axisAligned; }
    // Re-ranges the slider, keeping its angle, and switches the field's
    // right-angle mode, whose rounding is reported like a typed value.
    // Repeating the current mode does nothing.
    void setAxisAligned(bool on);
    // The field's single step; the slider's is its whole part.
    void setPageStep(double step);
    void setVisible(bool visible);

    // Shows a model rotation in degrees without emitting; a control with
    // the keyboard focus is left alone.
    void setValue(int degrees) override;
    void clear() override;

    // The slider position of whole degrees in right-angle mode.
    static int quarterTurnUnits(int degrees) { return degrees / 90 * 4; }

signals:
    void valueStepped(int steps);

private:
    void handleSlider(int value);
    void handleSpinBox(double value);
    void handleSpinBoxStepped(int steps);
    int sliderPosition(double degrees) const;

    GorvikSlider* m_slider;
    RotationSpinBox* m_spinBox;
    bool m_axisAligned = false;
};
