#pragma once

#include "blackout_properties_widget_form.h"

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class PlatformConfiguration;

// The side panel of the blackout stage: its header toggle blacks the output
// out, and its body sets the fade time, sent when editing finishes. The row
// is hidden on processors without a blackout fade. Shown values never go
// back. Made and owned by the property editors side panel; GUI thread only.
class BlackoutPropertiesWidget : public StackingPropertiesWidgetContainer, public Ui::BlackoutPropertiesWidget
{
public:
    explicit BlackoutPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                      QWidget* parent = nullptr);
    ~BlackoutPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    int toggleActionId() const override;
    void refreshView() override;
};
