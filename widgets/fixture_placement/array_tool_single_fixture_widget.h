#pragma once

#include "abstract_array_tool_widget.h"
#include "array_tool_single_fixture_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class SliderRotationSpinBoxHelper;

// The form shown while single fixtures are placed: the rotation of the next
// fixture (the array rotation of the model, which the fixture painter
// follows), hidden or limited to quarter turns by the platform. GUI thread
// only.
class ArrayToolSingleFixtureWidget
    : public TranslatableWidget<AbstractArrayToolWidget, Ui::ArrayToolSingleFixtureWidget>
{
    Q_OBJECT

public:
    explicit ArrayToolSingleFixtureWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~ArrayToolSingleFixtureWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;

private:
    SliderRotationSpinBoxHelper* m_rotation = nullptr;
};
