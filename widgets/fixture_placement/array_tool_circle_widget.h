#pragma once

#include "array_shape_tool_widget.h"
#include "array_tool_circle_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class SliderPositionSpinBoxHelper;
class SliderSpinBoxHelper;

// The form of a ring of fixtures: its centre, the fixture count, the radius
// (whose slider default is the ring's natural radius) and the rotations.
// Both rotation rows stay visible and free. GUI thread only.
class ArrayToolCircleWidget : public TranslatableWidget<ArrayShapeToolWidget, Ui::ArrayToolCircleWidget>
{
    Q_OBJECT

public:
    explicit ArrayToolCircleWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~ArrayToolCircleWidget() override;

protected:
    void updateShapeValue(int property, QVariant const& value) override;

private:
    SliderSpinBoxHelper* m_count = nullptr;
    // The fixture count last shown, for the natural radius.
    unsigned int m_fixtureCount = 1;
    SliderPositionSpinBoxHelper* m_radius = nullptr;
};
