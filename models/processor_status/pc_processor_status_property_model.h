#pragma once

#include "processor_status_property_model.h"

// The status of a PC without processor hardware: the common properties
// only, nothing that changes while it runs, and no fans. No platform
// configuration makes one.
class PcProcessorStatusPropertyModel : public ProcessorStatusPropertyModel
{
    Q_OBJECT

public:
    using ProcessorStatusPropertyModel::ProcessorStatusPropertyModel;

    void emitChanges() override;
    std::vector<Hardware::SingleFanHealth> fanHealth() const override;
};
