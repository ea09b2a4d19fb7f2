#pragma once

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class PlatformConfiguration;

// The side panel of the freeze stage: a header whose toggle freezes the
// output, and no body. Made and owned by the property editors side panel;
// GUI thread only.
class FreezePropertiesWidget : public StackingPropertiesWidgetContainer
{
public:
    explicit FreezePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                    QWidget* parent = nullptr);
    ~FreezePropertiesWidget() override;

    int toggleActionId() const override;
};
