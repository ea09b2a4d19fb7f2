#include "kv70_platform_configuration.h"

#include "kv70_platform_definition.h"

#include <models/failover/failover_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/failover_tile.h>
#include <appengine/processor_ui_core.h>

KV70PlatformConfiguration::KV70PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                     HalcyteAppEngine& engine, QObject* parent)
    : WelkPlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine,
                                std::make_shared<KV70PlatformDefinition>(), parent)
{
    ProcessorUiCore* const core = engine.processorUiCore.get();
    if (core && core->propertyWidgetList)
        m_failoverTile = std::make_unique<FailoverTile>(*core->propertyWidgetList);
    onConstruction(engine);
    if (hardwareInitAllowsProjectOpen)
        createFailoverModel(engine);
}

KV70PlatformConfiguration::~KV70PlatformConfiguration() = default;

PipelineTile* KV70PlatformConfiguration::getFailoverTile()
{
    return m_failoverTile.get();
}

void KV70PlatformConfiguration::createFailoverModel(HalcyteAppEngine& engine)
{
    PresetEditor* const editor = engine.presetEditor.get();
    if (!editor)
        return;
    m_failoverModel = new FailoverPropertyModel(*this, *editor, this);
    registerProperty(PropertyId::Failover, m_failoverModel);
    if (m_failoverTile)
        m_failoverTile->setPropertyModel(m_failoverModel);
}

void KV70PlatformConfiguration::onProjectOpenedInternal()
{
    WelkPlatformConfiguration::onProjectOpenedInternal();
    if (m_failoverModel)
        m_failoverModel->onProjectOpened();
}

void KV70PlatformConfiguration::onProjectClosedInternal()
{
    WelkPlatformConfiguration::onProjectClosedInternal();
    if (m_failoverModel)
        m_failoverModel->onProjectClosed();
}

void KV70PlatformConfiguration::onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    WelkPlatformConfiguration::onFailoverNetworkStateChangeInternal(signal);
    if (m_failoverModel)
        m_failoverModel->onFailoverNetworkStateChange(signal);
}

void KV70PlatformConfiguration::onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    WelkPlatformConfiguration::onFailoverPropertiesChangeInternal(signal);
    if (m_failoverModel)
        m_failoverModel->onFailoverPropertiesChange(signal);
}
