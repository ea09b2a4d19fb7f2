#pragma once

#include "processor_status_property_model.h"

// The status of W6 processors (the record's layout 0): versions, addresses,
// temperatures, two fans, the IO cards and six ports' dropped-packet
// counters.
class W6ProcessorStatusPropertyModel : public ProcessorStatusPropertyModel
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
