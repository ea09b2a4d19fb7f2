/*
 * Hands the Welk base a freshly made X9 definition and goes straight on to the base's second
 * construction step, with no set-up in between.
 */
#include "x9_platform_configuration.h"

#include "x9_platform_definition.h"

X9PlatformConfiguration::X9PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                 HalcyteAppEngine& engine, QObject* parent)
    : WelkPlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine,
                                std::make_shared<X9PlatformDefinition>(), parent)
{
    onConstruction(engine);
}

X9PlatformConfiguration::~X9PlatformConfiguration() = default;
