/*
 * Builds the Q7 configuration by handing a Q7 definition to the Drune base, then making the status
 * model and the stage models.
 */
#include "q7_platform_configuration.h"

#include "q7_platform_definition.h"

#include <models/processor_status/pelgrave_processor_status_property_model.h>

#include <appengine/halcyte_app_engine.h>

Q7PlatformConfiguration::Q7PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                 HalcyteAppEngine& engine, QObject* parent)
    : DrunePlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine,
                                 std::make_shared<Q7PlatformDefinition>(), {false, true, false, true}, parent)
{
    // Without a ProcessorStatus there is no status model, yet the stage models are still made.
    if (ProcessorStatus* const status = engine.getProcessorStatus())
        m_processorStatusModel = new PelgraveProcessorStatusPropertyModel(*status, this);
    createStageModels();
}

Q7PlatformConfiguration::~Q7PlatformConfiguration() = default;
