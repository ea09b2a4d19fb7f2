/*
 * Binds the panel to the configuration's freeze property model, or to no model when there is no
 * configuration, and names action 0 as the one its toggle stands for.
 */
#include "freeze_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

FreezePropertiesWidget::FreezePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                               QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Freeze) : nullptr);
}

FreezePropertiesWidget::~FreezePropertiesWidget() = default;

int FreezePropertiesWidget::toggleActionId() const
{
    return 0;
}
