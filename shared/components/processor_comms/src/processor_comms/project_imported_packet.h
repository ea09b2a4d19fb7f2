#pragma once

#include "processor_comms_packet.h"

#include <QString>

// The processor's report on an imported project: its name, then result 0
// a project of that name exists, 1 the save failed, 2 imported.
class ProjectImportedPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 136;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QString name;
    quint8 result = 0;
};
