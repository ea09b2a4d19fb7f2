#pragma once

#include "colour_curves_properties_widget_form.h"

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class PlatformConfiguration;

// The side panel of the colour curves stage: the choice of the curve being
// edited (white, red, green or blue; the model keeps it), the reset of that
// curve and the curve view over the configuration's colour curve model, in
// which points are dragged. While a stack leader drives the stage the form
// is covered and no curve is current; white is current again afterwards.
// Made and owned by the property editors side panel; GUI thread only.
class ColourCurvesPropertiesWidget : public StackingPropertiesWidgetContainer, public Ui::ColourCurvesPropertiesWidget
{
public:
    explicit ColourCurvesPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                          QWidget* parent = nullptr);
    ~ColourCurvesPropertiesWidget() override;

    void setCurrentCurve(int index);

    void updatePropertyValue(int property, QVariant const& value) override;
    void retranslate() override;
    int toggleActionId() const override;
    void refreshView() override;

protected:
    void setStackedWidgetsEnabled(bool enabled) override;
};
