#pragma once

#include "abstract_array_tool_widget.h"

class GorvikSlider;
class PositionSpinBox;
class QLabel;
class RotationSpinBox;
class SliderPositionSpinBoxHelper;
class SliderRotationSpinBoxHelper;

// The base of the array shape forms (grid, ring, spokes): the position pair,
// the rotations of the shape and of each fixture and the size warning that
// every shape form has, coupled with the model and shown the same way. A
// shape's form couples its own controls between the position and the
// rotations and shows its own properties in updateShapeValue(), which runs
// after the shared controls have shown the value. GUI thread only.
class ArrayShapeToolWidget : public AbstractArrayToolWidget
{
    Q_OBJECT

public:
    explicit ArrayShapeToolWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~ArrayShapeToolWidget() override;

    void updatePropertyValue(int property, QVariant const& value) final;

protected:
    // Couples the position pairs; x ranges over -10000 to 50000 and y over
    // -10000 to 30000 until the canvas is known.
    void couplePositions(GorvikSlider* xSlider, PositionSpinBox* xField, GorvikSlider* ySlider,
                         PositionSpinBox* yField);
    void coupleRotations(GorvikSlider* gridSlider, RotationSpinBox* gridField, GorvikSlider* fixtureSlider,
                         RotationSpinBox* fixtureField);
    // The label shown while the model reports no room for the array.
    void setSizeWarning(QLabel* label) { m_sizeWarning = label; }

    // Shows a value of the shape's own controls; the canvas size and pixel
    // pitch come here too, after the position pairs took their new ranges.
    virtual void updateShapeValue(int property, QVariant const& value) = 0;

    SliderRotationSpinBoxHelper* gridRotation() const { return m_gridRotation; }
    SliderRotationSpinBoxHelper* fixtureRotation() const { return m_fixtureRotation; }

private:
    SliderPositionSpinBoxHelper* m_x = nullptr;
    SliderPositionSpinBoxHelper* m_y = nullptr;
    SliderRotationSpinBoxHelper* m_gridRotation = nullptr;
    SliderRotationSpinBoxHelper* m_fixtureRotation = nullptr;
    QLabel* m_sizeWarning = nullptr;
};
