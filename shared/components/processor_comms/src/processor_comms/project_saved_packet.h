#pragma once

#include "processor_comms_packet.h"

#include <QString>
#include <QUuid>

// The processor's answer to a save-as: result 0 a project of that name
// exists, 1 the save failed, 2 saved; the name asked for and the saved
// project's new database id.
class ProjectSavedPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 134;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint8 result = 0;
    QString name;
    QUuid uniqueId;
};
