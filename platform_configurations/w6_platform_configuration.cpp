/*
 * Builds the W6 configuration and keeps the output count of its definition in step with the
 * processor status. The status model is made first because the count is read from it, and the
 * stage models come last, when the count is already set.
 */
#include "w6_platform_configuration.h"

#include "w6_platform_definition.h"

#include <models/processor_status/processor_status_property.h>
#include <models/processor_status/w6_processor_status_property_model.h>

#include <appengine/halcyte_app_engine.h>

W6PlatformConfiguration::W6PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                 HalcyteAppEngine& engine, QObject* parent)
    : DrunePlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine,
                                 std::make_shared<W6PlatformDefinition>(), {true, true, true, true}, parent)
{
    if (ProcessorStatus* const status = engine.getProcessorStatus())
        m_processorStatusModel = new W6ProcessorStatusPropertyModel(*status, this);
    // Reads the starting state once, since the connection below only reports later changes.
    refreshOutputCount();
    if (m_processorStatusModel)
        connect(m_processorStatusModel, &AbstractPropertyModel::valueChanged, this, [this](int propertyId) {
            // The signal covers the other status properties too, and those leave the count alone.
            if (propertyId == int(ProcessorStatusProperty::EthExpansionCardPresent))
                refreshOutputCount();
        });
    createStageModels();
}

W6PlatformConfiguration::~W6PlatformConfiguration() = default;

void W6PlatformConfiguration::refreshOutputCount()
{
    auto* const definition = dynamic_cast<W6PlatformDefinition*>(getPlatformDefinition().get());
    // Without a status model the definition keeps its initial count of 4.
    if (!definition || !m_processorStatusModel)
        return;
    bool const card = m_processorStatusModel->value(int(ProcessorStatusProperty::EthExpansionCardPresent)).toBool();
    definition->setOutputCount(card ? 6 : 4);
}
