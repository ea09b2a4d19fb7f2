#include "kv70_platform_configuration.h"

#include "kv70_platform_definition.h"

KV70PlatformConfiguration::KV70PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                     HalcyteAppEngine& engine, QObject* parent)
    : WelkPlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine,
                                std::make_shared<KV70PlatformDefinition>(), parent)
{
    onConstruction(engine);
    if (hardwareInitAllowsProjectOpen)
        createFailoverModel(engine);
}

KV70PlatformConfiguration::~KV70PlatformConfiguration() = default;

void KV70PlatformConfiguration::createFailoverModel(HalcyteAppEngine&)
{
}

void KV70PlatformConfiguration::onProjectOpenedInternal()
{
    WelkPlatformConfiguration::onProjectOpenedInternal();
}

void KV70PlatformConfiguration::onProjectClosedInternal()
{
    WelkPlatformConfiguration::onProjectClosedInternal();
}

void KV70PlatformConfiguration::onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    WelkPlatformConfiguration::onFailoverNetworkStateChangeInternal(signal);
}

void KV70PlatformConfiguration::onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    WelkPlatformConfiguration::onFailoverPropertiesChangeInternal(signal);
}
