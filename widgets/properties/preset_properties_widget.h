#pragma once

#include "preset_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <memory>

class PlatformConfiguration;

// The side panel of the selected presets: their name (a generated default
// name shows as placeholder), their fade time in seconds and whether the
// fade goes through black, bound to the configuration's preset model. Every
// accepted edit is one undoable command on all selected presets; a refused
// fade time is shown back as the model has it. Made and owned by the
// property editors side panel; GUI thread only.
class PresetPropertiesWidget : public PropertiesWidgetContainer, public Ui::PresetPropertiesWidget
{
    Q_OBJECT

public:
    PresetPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~PresetPropertiesWidget() override;

    void refreshView() override;

    // The fade time field's seconds as whole milliseconds, rounded to the
    // nearest: the field holds two decimals, which the binary double does
    // not always reach exactly (2.01 × 1000 is 2009.999...).
    static unsigned int fadeTimeMilliseconds(double seconds);

public slots:
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void setName();
    void setFadeTime();
    void setFadeThroughBlack();

private:
    // The user typed or stepped since the field last showed the model.
    bool m_fadeTimeEdited = false;
};
