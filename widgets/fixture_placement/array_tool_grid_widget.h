#pragma once

#include "abstract_array_tool_widget.h"
#include "array_tool_grid_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class SliderPositionSpinBoxHelper;
class SliderRotationSpinBoxHelper;
class SliderSpinBoxHelper;

// The form of a rectangular grid of fixtures: the position, the column and
// row counts, the pitch in both directions and the rotations of the grid
// and of each fixture. The rotation rows follow the platform's rotation
// flags of the model. GUI thread only.
class ArrayToolGridWidget : public TranslatableWidget<AbstractArrayToolWidget, Ui::ArrayToolGridWidget>
{
    Q_OBJECT

public:
    explicit ArrayToolGridWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~ArrayToolGridWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;

private:
    void rangeFromCanvas();

    SliderPositionSpinBoxHelper* m_x = nullptr;
    SliderPositionSpinBoxHelper* m_y = nullptr;
    SliderSpinBoxHelper* m_width = nullptr;
    SliderSpinBoxHelper* m_height = nullptr;
    SliderPositionSpinBoxHelper* m_hSpace = nullptr;
    SliderPositionSpinBoxHelper* m_vSpace = nullptr;
    SliderRotationSpinBoxHelper* m_gridRotation = nullptr;
    SliderRotationSpinBoxHelper* m_fixtureRotation = nullptr;
};
