#pragma once

#include "processor_status_property_model.h"

// The status of KV70 and X9 processors (the record's layout 2): microcontroller
// and FPGA versions, addresses, the board and card sensors, three fans,
// the Ethernet IO card and the processing engines' timings.
class WelkProcessorStatusPropertyModel : public ProcessorStatusPropertyModel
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
