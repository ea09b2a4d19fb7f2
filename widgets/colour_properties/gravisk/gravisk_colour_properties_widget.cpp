/*
 * Wraps a single brightness block in a stacking container and passes it the global colour model. A
 * new configuration is reduced to its model and goes through setPropertyModel, so the container
 * and the block always change together. The block is made in the constructor and never replaced,
 * so binding needs no null check.
 */
#include "gravisk_colour_properties_widget.h"

#include <widgets/colour_properties/colour_luminance_properties_widget.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <QVBoxLayout>

GraviskColourPropertiesWidget::GraviskColourPropertiesWidget(QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    setStackingControllable(false);
    setCloseable(false);
    auto* const body = new QWidget;
    auto* const layout = new QVBoxLayout(body);
    m_brightnessWidget = new ColourLuminancePropertiesWidget(body);
    m_brightnessWidget->setObjectName(QStringLiteral("brightnessWidget"));
    layout->addWidget(m_brightnessWidget);
    // Spare height goes below the block, which keeps its rows at the top.
    layout->addStretch(1);
    setPayload(body);
}

GraviskColourPropertiesWidget::~GraviskColourPropertiesWidget() = default;

void GraviskColourPropertiesWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::GlobalColour) : nullptr);
}

void GraviskColourPropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    StackingPropertiesWidgetContainer::setPropertyModel(model);
    m_brightnessWidget->setPropertyModel(model);
}

QString GraviskColourPropertiesWidget::getHeaderText() const
{
    return tr("Brightness");
}
