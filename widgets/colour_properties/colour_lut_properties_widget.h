#pragma once

#include "colour_lut_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <memory>

class PlatformConfiguration;
class SliderDoubleSpinBoxHelper;

// The side panel of the 3D LUT stage: the loaded LUT file, its name (the
// row hidden while the LUT has none) and source, the browse button that
// runs the model's file loading, and the strength in tenths of a percent
// shown as 0.0 to 100.0 %. The model's switch heads the panel and its reset
// sits in the header. Shown values never go back to the model. Made and
// owned by the property editors side panel; GUI thread only.
class ColourLutPropertiesWidget : public PropertiesWidgetContainer, public Ui::ColourLutPropertiesWidget
{
    Q_OBJECT

public:
    explicit ColourLutPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                       QWidget* parent = nullptr);
    ~ColourLutPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    int toggleActionId() const override;
    void refreshView() override;

    SliderDoubleSpinBoxHelper* strengthHelper() const { return m_strength; }

private:
    void setStrength(int strength);

    SliderDoubleSpinBoxHelper* m_strength = nullptr;
};
