#pragma once

#include "array_shape_tool_widget.h"
#include "array_tool_radial_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class SliderPositionSpinBoxHelper;
class SliderSpinBoxHelper;

// The form of spokes of fixtures round a centre: the centre, the spoke
// count, the fixtures per spoke, the distance of the first fixture from the
// centre, the pitch along a spoke and the rotations. Both rotation rows stay
// visible and free. GUI thread only.
class ArrayToolRadialWidget : public TranslatableWidget<ArrayShapeToolWidget, Ui::ArrayToolRadialWidget>
{
    Q_OBJECT

public:
    explicit ArrayToolRadialWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~ArrayToolRadialWidget() override;

protected:
    void updateShapeValue(int property, QVariant const& value) override;

private:
    SliderSpinBoxHelper* m_spokes = nullptr;
    SliderSpinBoxHelper* m_perSpoke = nullptr;
    // The spoke count last shown, for the natural radius.
    unsigned int m_count = 1;
    SliderPositionSpinBoxHelper* m_fromCentre = nullptr;
    SliderPositionSpinBoxHelper* m_between = nullptr;
};
