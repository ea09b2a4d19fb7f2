#pragma once

#include "colour_gain_properties_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <array>

class SliderDoubleSpinBoxHelper;

// The gain block: intensity, red, green and blue gain (properties 21 to 24,
// 0 to 65535 shown as 0.00 to 100.00 %). Embedded and owned by a panel,
// which binds it to its colour model. A slider move or a finished spin-box
// edit is one setValue on the model; shown values are never sent back. GUI
// thread only.
class ColourGainPropertiesWidget
    : public TranslatableWidget<AbstractPropertyWidget, Ui::ColourGainPropertiesWidget>
{
    Q_OBJECT

public:
    explicit ColourGainPropertiesWidget(QWidget* parent = nullptr);
    ~ColourGainPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    // Intensity, red, green, blue.
    SliderDoubleSpinBoxHelper* gainHelper(int row) const { return m_helpers.at(static_cast<std::size_t>(row)); }

private:
    void setupWidgets();

    std::array<SliderDoubleSpinBoxHelper*, 4> m_helpers{};
};
