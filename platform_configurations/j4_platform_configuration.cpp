#include "j4_platform_configuration.h"

#include "j4_platform_definition.h"

#include <models/processor_status/pelgrave_processor_status_property_model.h>

#include <appengine/halcyte_app_engine.h>

J4PlatformConfiguration::J4PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                 HalcyteAppEngine& engine, QObject* parent)
    : DrunePlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine,
                                 std::make_shared<J4PlatformDefinition>(), {false, false, false, false}, parent)
{
    if (ProcessorStatus* const status = engine.getProcessorStatus())
        m_processorStatusModel = new PelgraveProcessorStatusPropertyModel(*status, this);
    createStageModels();
}

J4PlatformConfiguration::~J4PlatformConfiguration() = default;
