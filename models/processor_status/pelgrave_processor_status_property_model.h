#pragma once

#include "processor_status_property_model.h"

// The status of Q7 and J4 processors (the record's layout 1): versions,
// addresses, the DSP temperature, two fans, the Ethernet data ports'
// addresses and their dropped-packet counters.
class PelgraveProcessorStatusPropertyModel : public ProcessorStatusPropertyModel
{
    Q_OBJECT

public:
    using ProcessorStatusPropertyModel::ProcessorStatusPropertyModel;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    void emitAll() override;
    void emitChanges() override;
    std::vector<Hardware::SingleFanHealth> fanHealth() const override;
};
