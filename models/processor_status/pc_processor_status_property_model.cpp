/*
 * Answers for a machine with no changing readings: no signals, no fans.
 */
#include "pc_processor_status_property_model.h"

#include <halcyte_objects/processor/fan_health.h>

void PcProcessorStatusPropertyModel::emitChanges() {}

std::vector<Hardware::SingleFanHealth> PcProcessorStatusPropertyModel::fanHealth() const
{
    return {};
}
