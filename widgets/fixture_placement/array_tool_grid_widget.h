#pragma once

#include "array_shape_tool_widget.h"
#include "array_tool_grid_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class SliderPositionSpinBoxHelper;
class SliderSpinBoxHelper;

// The form of a rectangular grid of fixtures: the position, the column and
// row counts, the pitch in both directions and the rotations of the grid
// and of each fixture. The rotation rows follow the platform's rotation
// flags of the model. GUI thread only.
class ArrayToolGridWidget : public TranslatableWidget<ArrayShapeToolWidget, Ui::ArrayToolGridWidget>
{
    Q_OBJECT

public:
    explicit ArrayToolGridWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~ArrayToolGridWidget() override;

    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;

protected:
    void updateShapeValue(int property, QVariant const& value) override;

private:
    void rangeFromCanvas();

    SliderSpinBoxHelper* m_width = nullptr;
    SliderSpinBoxHelper* m_height = nullptr;
    SliderPositionSpinBoxHelper* m_hSpace = nullptr;
    SliderPositionSpinBoxHelper* m_vSpace = nullptr;
};
